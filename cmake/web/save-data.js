// Save data in the browser (the engine's SaveData). SDL puts every preferences folder
// (SDL_GetPrefPath) below /libsdl/ of the page's file system, which lives in memory and is gone
// on reload: IndexedDB's copy of that folder (IDBFS) is mounted there and read back before main
// runs, so a game reads what it stored and never an empty folder it would then save over. Storage
// that cannot be read is left unmounted and its reason kept for SaveData, which says it once and
// never writes. Each change SaveData makes is sent back with FS.syncfs, one at a time (a second
// request while one runs is made once the first is done).
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    reportAbortedTransactions();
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

// Emscripten 3.1.6's IDBFS.reconcile waits for its transaction's complete or error event, but a
// transaction IndexedDB aborts at commit (QuotaExceededError: the storage is full) fires only
// abort: the sync would never end, its failure never be said, and no later change be sent.
// Each reconcile's transaction also reports its abort, once, as the sync's failure.
function reportAbortedTransactions() {
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function (src, dst, callback) {
        var db = src.type === "remote" ? src.db : dst.db;
        var ended = false;
        function end(error) {
            if (!ended) {
                ended = true;
                callback(error);
            }
        }
        var open = db.transaction;
        db.transaction = function () {
            var transaction = open.apply(db, arguments);
            transaction.addEventListener("abort", function () {
                end(transaction.error || new Error("the transaction was aborted"));
            });
            return transaction;
        };
        try {
            reconcile(src, dst, end);
        } finally {
            db.transaction = open;
        }
    };
}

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
