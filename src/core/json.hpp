// The one JSON type of the host: bridge arguments, answers, plug-in settings and scope values.
#pragma once
#include <nlohmann/json.hpp>

namespace kv {
using Json = nlohmann::json;
}  // namespace kv
