// Saves the bricks table again and again in the save folder its argument names, a score more
// (and a longer name) each time, saying "saved" after each save: the test kills it at a moment
// of its choosing, mid-save most of the time, and reads what is left.
#include "HighScores.h"

#include <pinewhistle/EngineSettings.h>
#include <pinewhistle/storage/SaveData.h>

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    pinewhistle::SaveData save;
    if (argc != 2 || !save.Open({.folder = argv[1]})) {
        return 2;
    }
    HighScores scores;
    (void)scores.Load(save);
    for (int round = 1;; ++round) {
        scores.Add(std::string(static_cast<std::size_t>(round % 60 + 1), 'z'), round * 10);
        if (!scores.Save(save).Ok()) {
            return 1;
        }
        std::printf("saved\n");
        std::fflush(stdout);
    }
}
