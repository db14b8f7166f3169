// How the main control sets up the event log when it starts: with logging on,
// every report goes both to "QorCtrl.log" in the control's folder (appended
// run after run) and to the debugger channel; with logging off, nowhere, and
// callers stop building texts.
//
//   SetUpControlEventLog(EventLog::Instance(), settings.enableLogging, moduleFolder);
#pragma once

#include "core/EventLog.h"

#include <string_view>

void SetUpControlEventLog(EventLog& log, bool loggingOn, std::string_view moduleFolder);
