#include "ui/UiLanguage.h"

Language CurrentUiLanguage() {
    return Language::Russian;
}
