// Saves the bricks table again and again in the save folder its first argument names, a score
// more (and a longer name) each time, saying "saved" after each save: the test kills it at a
// moment of its choosing, mid-save most of the time, and reads what is left. A second argument
// is a number of saves after which it ends by itself.
#include "HighScores.h"

#include <pinewhistle/EngineSettings.h>
#include <pinewhistle/storage/SaveData.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    pinewhistle::SaveData save;
    if (argc < 2 || argc > 3 || !save.Open({.folder = argv[1]})) {
        return 2;
    }
    const long rounds = argc == 3 ? std::strtol(argv[2], nullptr, 10) : -1;
    HighScores scores;
    (void)scores.Load(save);
    for (long round = 1; round != rounds + 1; ++round) {
        scores.Add(std::string(static_cast<std::size_t>(round % 60 + 1), 'z'),
                   static_cast<int>(round % 100000) * 10);
        if (!scores.Save(save).Ok()) {
            return 1;
        }
        std::printf("saved\n");
        std::fflush(stdout);
    }
    return 0;
}
