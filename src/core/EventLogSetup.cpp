#include "core/EventLogSetup.h"

#include "core/FileInfo.h"

void SetUpControlEventLog(EventLog& log, bool loggingOn, std::string_view moduleFolder) {
    if (!loggingOn) {
        log.Init(std::make_unique<NullLogStream>(), 0, false);
        log.SetEnabled(false);
        return;
    }
    // The old stream goes first, so that a failure to open the new file is
    // reported to nobody rather than into the previous log.
    log.Shutdown();
    auto multi = std::make_unique<MultiLogStream>();
    multi->AddStream(
        std::make_unique<TextFileLogStream>(FileInfo::JoinPath(moduleFolder, "QorCtrl.log"), true));
    multi->AddStream(std::make_unique<DebugLogStream>());
    log.Init(std::move(multi), 0, false);
    log.SetEnabled(true);
}
