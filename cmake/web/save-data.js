// Save data in the browser (the engine's SaveData). SDL puts every preferences folder
// (SDL_GetPrefPath) below /libsdl/ of the page's file system, which lives in memory and is gone
// on reload: IndexedDB's copy of that folder (IDBFS) is mounted there and read back before main
// runs, so a game reads what it stored and never an empty folder it would then save over. Storage
// that cannot be read is left unmounted and its reason kept for SaveData, which says it once and
// never writes. Each change SaveData makes is sent back with FS.syncfs, one at a time (a second
// request while one runs is made once the first is done).
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    var folder = "/libsdl";
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency("pinewhistle-save-data");
    FS.syncfs(true, function (error) {
        if (error) {
            FS.unmount(folder);
            Module["pinewhistleStorageProblem"] = String(error);
        }
        removeRunDependency("pinewhistle-save-data");
    });
});

Module["pinewhistlePersist"] = (function () {
    var running = false;
    var again = false;
    function persist() {
        if (running) {
            again = true;
            return;
        }
        running = true;
        FS.syncfs(false, function (error) {
            running = false;
            if (error) {
                err("Save data not written to the browser's storage: " + error);
            }
            if (again) {
                again = false;
                persist();
            }
        });
    }
    return persist;
})();
