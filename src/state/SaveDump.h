// SaveDump: the whole player data as people read it, for `--dump-save` and bug reports. One JSON
// object with every Datakey member name, in the enumeration's order, and its decoded value: big
// numbers and records as objects, lists as arrays, the rest as JSON scalars. A value that does
// not decrypt or parse shows as {"error": "..."} under its key, and the other keys still show;
// a list or big number whose JSON is damaged shows as an error too, though the game reads it as
// its default. Session and access tokens show masked (their start and length). Reads through CommonDataHandler (so it
// needs a running engine, and throws CommonConfigLoader::MissingConfigError when the build has no cipher key). Main
// thread.
#pragma once

#include <string>
#include <vector>

namespace SaveDump {

// The object as JSON text, indented by two spaces. Reads strictly: damage shows, and nothing is
// mended or written. `damaged`, when given, receives "Name: why" for each damaged value.
std::string ToJson(std::vector<std::string>* damaged = nullptr);

}  // namespace SaveDump
