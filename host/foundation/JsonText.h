// Reading JSON text that may come from a damaged or hostile file: the nesting is checked before
// any value is built, so a file nested a million levels deep costs neither stack nor memory, and
// a file that is no JSON gives false instead of an exception. Depends on nlohmann-json.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace host {

// Parses text into out when it is one JSON value whose arrays and objects nest at most maxDepth
// levels (a flat array is one level). Returns false otherwise, with the reason in why; out is
// then null. Never throws.
bool parseJsonText(const std::string& text, std::size_t maxDepth, nlohmann::json& out, std::string& why);

}  // namespace host
