// The bricks page's high-score table in the browser's storage. SDL 3.2 puts every preferences
// folder (SDL_GetPrefPath) below /libsdl/ of the page's file system, which lives in memory and is
// gone on reload: IndexedDB's copy of that folder (IDBFS) is mounted there and read back before
// main runs, so the game reads the stored table and never an empty folder it would then save
// over. HighScores writes what it changes back to IndexedDB after each save.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    var folder = "/libsdl";
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency("bricks-scores");
    FS.syncfs(true, function (error) {
        if (error) {
            // Saving without the stored table would replace it: this visit's table stays in
            // memory only.
            FS.unmount(folder);
            err("Scores not read from the browser's storage: " + error +
                "; this visit's scores are not kept");
        }
        removeRunDependency("bricks-scores");
    });
});
