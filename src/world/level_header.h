#pragma once

// The tag and the two counts at the front of a level. Only the first spawnPointCount spawn points
// spawn and only the first planetCount planets move and draw; the loader keeps both counts within
// the lists they count.
class LevelHeader {
public:
    LevelHeader();

    char magic[6];           // "CVLVL" and a zero byte; stored and read, never checked
    int spawnPointCount = 1;
    int planetCount = 2;
};
