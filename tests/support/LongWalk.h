#pragma once

// The catalogue in the stand-in's long world, in which every list that it sends is long (server/LongLists.h). A test
// opens each of its rows' screens and draws them at a quarter of the length, then all again at the whole length, and
// fails for a row whose whole length takes more than eight times the processor time of its quarter (a list taken in
// its length takes four times as long, one looked up in itself sixteen times), beyond 1 s below which times are too
// short to compare, or more than 30 s at the whole length. The rows of the main scene share it, as it takes long to
// enter, in the tests "ScreenLong.main_scene_1" to "_32"; each row of another setting is the test "ScreenLong.ROW".
// Entering is timed apart, by "ScreenLong.entering_logged_in" and "_main_scene".
//
// The length is VX_LONG_LENGTH, 5,000 unless it says otherwise; VX_LONG_ROWS=REGEX walks only the rows that match.
// Each test leaves its rows' times in build/PRESET/long/TEST.txt.

#include "support/Catalogue.h"

#include <map>
#include <string>
#include <vector>

void registerTheLongWalk(const std::vector<ScreenRow>& rows);
// The length of the walk.
int longWorldLength();

// The rows whose steps need what the long world cannot give, each with what that is. A row that stands here and
// reaches its screen fails.
const std::map<std::string, std::string, std::less<>>& lackedInTheLongWorld();

// The rows that take their length in the long world but more than 30 s at the whole of it, each with the place that
// takes the time. They are held to 60 s, and to the growth of every row.
const std::map<std::string, std::string, std::less<>>& longInTheLongWorld();

// The rows that are known to be slow in the long world, each with the place that makes them so. Their times are
// reported and fail nothing; a row leaves this list when its place is mended.
const std::map<std::string, std::string, std::less<>>& slowInTheLongWorld();
