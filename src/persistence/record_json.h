// JSON view of the file records: every field in declaration order under its own name, lists
// as arrays of their elements, random states and nested records as objects, none as null.
#pragma once
#include <nlohmann/json.hpp>

#include "persistence/game_files.h"

nlohmann::ordered_json RecordJson(const GameFile& _file);
