// MigrateCommand: `trainer-server migrate --from FILE.db --to postgresql://…`: copies an SQLite
// database of this server (users, sessions, reports) into a PostgreSQL one, creating its schema.
// Refuses a target that already holds users unless --append (then rows whose key is there
// already are skipped). Prints what it copied, with a progress line every few seconds.
#pragma once

#include <iosfwd>

// `argv[0]` is "migrate". Returns the exit status: 0 copied, 1 failed or refused, 2 bad usage.
int RunMigrateCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
