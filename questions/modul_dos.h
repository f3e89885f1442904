// ModulDos, the upper half of the question kit: number questions that ask until they get one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console.h"

namespace ModulDos {

// The console alert that greets an answer that is not a number.
inline constexpr std::string_view Alert = "\a";

// Asks `question` with `answer` as the default until the answer is a real number, a comma
// counting as the decimal point: "51,47" gives 51.47 and stays "51,47" as the next default. Each
// refusal rings BEL and asks again, the refused text now the default, so Enter is refused again.
// False when the dialogue is over: end of input or a failed read or write.
//
// `value` must come in as the value of `answer`, a number accepted before (or the built-in
// default): Enter keeps both, and the text is not read again.
bool AskReal(Console& console, std::string_view question, std::string& answer, double& value);

// The same for a signed 32-bit integer, read as KernDos::ParseInteger reads it; commas stay. Here
// too `value` comes in as the value of `answer`.
bool AskInteger(Console& console, std::string_view question, std::string& answer,
                std::int32_t& value);

}  // namespace ModulDos
