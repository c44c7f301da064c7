// The texts of the size rules' messages, shared by the tests of the rules and of where their
// messages stand on the page.
#pragma once

namespace braidwick::testing::sizeMessages {

// Gives tests fixed strings to compare printed rows with. StagePlatform::messages() picks out rows
// that hold no lower-case letter, so a text here must stay wholly upper case to be found that way.
inline constexpr const char* oddParts =
    "THE PRIMARY KNOT FOR A STANDARD PINEAPPLE KNOT MUST HAVE AN  ODD NUMBER OF PARTS SO TRY AGAIN";
// The two spaces before EVEN, like those before ODD above, are part of the text; closing them up
// would break an exact comparison.
inline constexpr const char* evenParts =
    "THE PRIMARY KNOT FOR A STANDARD PINEAPPLE - SOBRE KNOT MUST HAVE AN  EVEN NUMBER OF PARTS SO "
    "TRY AGAIN";
inline constexpr const char* secondKnot =
    "THE SECOND KNOT WILL HAVE A COMMON FACTOR IF YOU USE THIS SIZE PRIMARY KNOT SO TRY AGAIN";
inline constexpr const char* interwoven =
    "THIS SIZE PRIMARY KNOT WILL GIVE YOU A COMMON FACTOR IN ONE OF THE OTHER INTERWOVEN CASA KNOT "
    "SO TRY AGAIN";
// By this wording a knot of 3 passes may have 4, 7 or 10 parts, one more than 3, 6 or 9.
inline constexpr const char* gaucho =
    "THE NUMBER OF PARTS IN A GAUCHO KNOT OR HEADHUNTER'S KNOT HAS TO BE A NUMBER ONE LARGER THAN "
    "A "
    "NUMBER THAT IS A MULTIPLE OF THE NUMBER OF PASSES SO TRY AGAIN";
inline constexpr const char* commonFactor =
    "THIS KNOT CANNOT BE TIED BECAUSE THERE IS A COMMON FACTOR SO TRY AGAIN";
inline constexpr const char* notWhole =
    "PARTS AND BIGHTS MUST EACH BE A WHOLE NUMBER OF AT LEAST 1 SO TRY AGAIN";
inline constexpr const char* tooSmall =
    "THIS SIZE PRIMARY KNOT IS TOO SMALL FOR ITS INTERWOVEN KNOTS SO TRY AGAIN";
inline constexpr const char* tooLarge =
    "THIS KNOT IS TOO LARGE TO BE WORKED OUT ON THIS COMPUTER SO TRY AGAIN";

}  // namespace braidwick::testing::sizeMessages
