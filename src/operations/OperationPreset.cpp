/*
 * Maps an operation mode to the caption, bar colour and percentage the host shows before the
 * operation starts; identify and read share one colour and percentage, while write and restore
 * share another.
 */
#include "operations/OperationPreset.h"

#include "model/MessageCatalog.h"
#include "operations/OperationDriver.h"

OperationPreset PresetForMode(int32_t mode, Language language) {
    const MessageCatalog texts(language);
    switch (mode) {
    case MODE_IDENTIFY:
        return {texts.Cp1251("Информация ..."), 0x008000, 35};
    case MODE_READ:
        return {texts.Cp1251("Чтение ..."), 0x008000, 35};
    case MODE_WRITE:
        return {texts.Cp1251("Запись ..."), 0x0000FF, 70};
    case MODE_RESTORE:
        return {texts.Cp1251("Восстановление из резервной копии ..."), 0x0000FF, 70};
    default:
        return {};
    }
}
