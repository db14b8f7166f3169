// MasterDatabaseObserver: what the master database tells the panel.
//
// Around every change of the database (a parse slice, processAllNow, reset,
// the removal of special-folder files) the observer hears beforeChange, then
// afterChange; readers of the database run only outside such a pair. The
// base does nothing; the master database borrows its observer.
#pragma once

class ProjectFile;

class MasterDatabaseObserver {
public:
    virtual ~MasterDatabaseObserver() = default;
    virtual void beforeChange() {}
    // `changed`: the database's contents changed since beforeChange.
    virtual void afterChange(bool changed) { (void)changed; }
    // `parsing` of `queued` items are still waiting; (0, 0) when all is done.
    virtual void onParserStatus(int parsing, int queued) {
        (void)parsing;
        (void)queued;
    }
    // `file` has become the active file.
    virtual void localFilesChanged(ProjectFile* file) { (void)file; }
};
