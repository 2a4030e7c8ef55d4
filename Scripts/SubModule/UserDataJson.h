#pragma once
// The stored form of the profile: one JSON object, written without white space, whose keys are
// the field names of UserData in declaration order; nested records are objects keyed the same
// way. Enumerations are their numbers (unnamed numbers are kept as they are), booleans true and
// false, floats plain JSON numbers, absent text "" and absent lists [].
//
// Reading is forgiving, because the text may come from any older build: keys are matched by name,
// unknown keys are ignored, and a field whose key is missing gets the zero value of its type (0,
// false, "", an empty list, a nested record of zeros), not the record's constructor default.
// A value of the wrong JSON type, or an integer outside 32 bits, counts as missing; a list element
// of the wrong type is dropped. Each of those is described in `notes` (path and what was done),
// when given; a missing key is not, it is what older builds wrote. Only text that is not a JSON
// object at all, or is beyond the JSON limits (engine/Content/JsonLimits.h), is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SubModule/UserData.h"

std::string UserDataToJson(const UserData& data);

// The profile in `text`, or nothing when `text` is not a JSON object; then `error` (if given)
// says why.
std::optional<UserData> UserDataFromJson(std::string_view text, std::string* error = nullptr,
                                         std::vector<std::string>* notes = nullptr);
