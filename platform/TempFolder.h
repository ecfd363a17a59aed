#pragma once

#include <QString>

// The start-up work on the temporary folder (Paths::tempFolder).
namespace TempFolder {

// Creates PELTA Temp and F_temp (mode 0700) where missing, or else deletes the regular files
// directly in F_temp; sub-folders, links and everything else stay. A failure to create or
// delete is ignored. Returns the folder that is not the user's own real folder (a symbolic
// link, not a folder, or owned by another user), empty when all is well; nothing is
// deleted then, and nothing is written there later: a fresh private folder beside it
// becomes the temporary folder (Paths::tempFolder) until the program ends, and is removed
// then.
QString prepare();

// The private folder standing in for a refused one; empty when there is none, also when it
// could not be made (every report write then fails and is told).
QString standIn();

} // namespace TempFolder
