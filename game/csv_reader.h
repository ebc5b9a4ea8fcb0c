#pragma once
// The reader of the game's ";"-separated data files (card.csv, output.csv).

#include "game/outcome.h"

#include <string>
#include <vector>

namespace game {

using CsvRow = std::vector<std::string>; // fields from 0, as UTF-8
using CsvRows = std::vector<CsvRow>;     // element 0 is line 1 of the file

// Reads `folder`/`fileName`: one row per line, CR LF or LF ending a line,
// each line split at every ";" with no quoting and no trimming; an empty line
// gives a row without fields. A missing file, or one without any line, gives
// no rows. A file that exists but cannot be read (a folder, no permission, a
// read error, an unreasonable size) is a failure naming the file.
Outcome<CsvRows> ReadCsv(const std::string& folder, const std::string& fileName);

} // namespace game
