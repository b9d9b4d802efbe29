#pragma once
// The six characters that head every recharge payload. They are a public client
// tag, never a key (the server authenticates the session, not this text), and a
// setting: "RechargeTag" in the settings store, so a deployment names its own
// client without a new build.
#include <cstddef>
#include <string>

constexpr const char* RECHARGE_TAG_SETTING = "RechargeTag";
constexpr const char* RECHARGE_TAG_DEFAULT = "qv0001";
constexpr size_t RECHARGE_TAG_LENGTH = 6;

// The stored tag, or the default when none is stored. False, with what is wrong in
// error, when the stored value is not six letters, digits or punctuation marks:
// the record has room for six characters and its NUL, and the server reads text.
bool ReadRechargeTag(std::string& tag, std::string& error);
