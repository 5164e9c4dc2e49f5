/*
 * Compares the radio with the configuration in hand. Compare reads the radio into a RadioReadout
 * of its own through the progress window's driver. It then diffs that readout against the window's
 * channels and settings and shows the result in a modal DifferencesWindow. Accepting that list
 * triggers the window's usual write action.
 */
#include "ui/CompareActions.h"

#include <QAction>
#include <memory>

#include "files/ConfigFile.h"
#include "model/ChannelsContext.h"
#include "model/InfoContext.h"
#include "model/SettingsContext.h"
#include "operations/ConfigDiff.h"
#include "operations/RadioSide.h"
#include "ui/DifferencesWindow.h"
#include "ui/FormChannel.h"
#include "ui/FormProgress.h"
#include "ui/MainWindow.h"

namespace {

// What the radio holds, read apart from the configuration in hand.
struct RadioReadout {
    ChannelsContext channels;
    SettingsContext settings;
    TInfoContext info;
    FlagCaptions captions;
};

} // namespace

CompareActions::CompareActions(TForm1& window) : QObject(&window), window_(window) {
    ActionCompare = new QAction(tr("Сравнить с радиостанцией…"), this);
    ActionCompare->setObjectName(QStringLiteral("ActionCompare"));
    connect(ActionCompare, &QAction::triggered, this, &CompareActions::Compare);
}

void CompareActions::Compare() {
    auto radio = std::make_unique<RadioReadout>();
    // The read goes into these fresh objects instead of the window's own configuration; their
    // captions are set again once the read has finished.
    radio->captions = NewConfig(radio->channels, radio->settings);
    TFormProgress& progress = *window_.FormProgress;
    {
        // Both guards live only in this block, so the driver is pointed at the readout and the
        // window is held busy just for the read, and both are released before the outcome is
        // checked.
        const DriverTargets apart(progress.driver, radio->channels, radio->settings, radio->info);
        ModalBusy busy(window_);
        progress.RunOperation(MODE_READ, true); // the list follows without another click
    }
    window_.FocusGrid();
    if (progress.driver.Outcome() != OperationOutcome::Succeeded)
        return; // the progress window's log said why
    // The captions are taken from the identity the read produced before the diff compares flag
    // captions.
    radio->captions = AdoptRadioIdentity(radio->info, radio->channels);
    const FlagCaptions captions = window_.FormChan->Captions();
    const ConfigView radioView{&radio->channels, &radio->settings, &radio->captions};
    const ConfigView handView{&window_.channels, &window_.settings, &captions};
    const ConfigDiff diff = CompareConfigs(radioView, handView, WholeScope(radioView, handView));
    // The diff is complete, so the readout is freed before the list opens; radioView points at
    // freed objects from here on and nothing below uses it.
    radio.reset();

    DifferencesWindow list(diff, DifferencesWindow::Purpose::Compare,
                           window_.ActionWrite->isEnabled(), &window_);
    int result = 0;
    {
        ModalBusy busy(window_);
        result = list.exec();
    }
    // Only the Write button accepts, and it is enabled only when the window's own write action is.
    if (result == QDialog::Accepted)
        window_.ActionWrite->trigger(); // with the backup and verify the write always has
}
