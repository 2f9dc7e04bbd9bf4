// The game's three tunes, exactly as they are written, for the tune and speaker tests.
#pragma once

namespace zubs::testing {

constexpr const char* kTitle =
    "MN T70 L8 N37 N37 N44 N44 N46 N46 L4 N44 L8 N42 N42 N41 N41 L16 N39 N39 N39 N39 L4 N37 L8 N44 N44 L4 N42 L8 "
    "N41 N41 L4 N39 L8 N44 N44 L4 N42 L8 N41 N41 L4 N39 L8 N37 N37 N44 N44 N46 N46 L4 N44 L8 N42 N42 N41 N41 N39 "
    "N39 L4 N37";
constexpr const char* kRight =
    "MN T130 MB L8 N31 N33 N35 L4 N38 L8 N35 L4 N38 P4 L8 N31 N33 N35 L4 N38 L8 N35 L4 N38";
constexpr const char* kWrong = "MN T100 L6 N35 L4 N32";

}  // namespace zubs::testing
