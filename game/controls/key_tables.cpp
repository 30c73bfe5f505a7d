/*
 * Turns constant tables of key rows, one for flight and one for each of four screen modes, into
 * three forms: a command array, a layout of default chords and, for tables with names, an array of
 * key definitions. AddRows does the shared work, and BuildFlightTables and BuildModeTable add the
 * definitions. The results live in function statics built on the first call, so the pointers
 * handed out stay valid until the program's statics are destroyed. Commands and layout records are
 * joined by the command id, and both arrays carry an end entry because callers get bare pointers
 * without a length. The mouse button rows have no handler and point at a shared pair of state
 * cells instead.
 */
#include "controls/key_tables.h"

#include <memory>
#include <vector>

#include "controls/flight_keys.h"
#include "controls/view_keys.h"

namespace GAME {

namespace {

using namespace KEYS;

// Cell 0 belongs to the left button and cell 1 to the right. The last two flight rows hold the
// addresses of these cells and FlightMouseButtonDown returns references to them, so both ways
// reach the same storage.
std::int32_t g_mouseDown[2] = {0, 0};

// One flight command as the keys page lists it: id, group, name text,
// command flags, handler (or the state it keeps) and up to two default chords.
struct FLIGHT_KEY_ROW {
    // Links the row's command, its layout records and its key definition. The rows are not sorted
    // by it: 135 stands between 127 and 128, and the built arrays keep that row order. Where the
    // handler is a template over the id, its argument repeats this number, so the two have to
    // change together.
    std::int32_t id;
    // Goes only into the key definition, not into the command. Rows of one group stand together,
    // and the two mouse rows have -1.
    std::int32_t group;
    // The number of the name text, or -1 for the mouse rows, which have no name.
    std::int32_t text;
    // Copied unchanged into the command; the key definition does not get it.
    std::int32_t flags;
    // In each row exactly one of handler and state is set: the mouse rows have a null handler, the
    // others a null state.
    void (*handler)(int);
    std::int32_t* state;
    // Each inner brace is one chord of up to four keys, padded with zeros. {{F}, {JOY4}} gives two
    // chords of one key each, while {{CTRL, SHIFT, UP}} gives one chord of three keys and leaves
    // the second empty. Writing {{F, JOY4}} would make a single chord of two keys.
    std::uint8_t chords[2][4];
};

// clang-format off
const FLIGHT_KEY_ROW kFlightKeyRows[] = {
    {101, 1, 350, 0xe9, &FLIGHT_KEYS::Forward<101>, nullptr, {{LEFT}}},
    {102, 1, 351, 0xe9, &FLIGHT_KEYS::Forward<102>, nullptr, {{RIGHT}}},
    {103, 1, 352, 0xe9, &FLIGHT_KEYS::Forward<103>, nullptr, {{DOWN}}},
    {104, 1, 353, 0xe9, &FLIGHT_KEYS::Forward<104>, nullptr, {{UP}}},
    {105, 1, 354, 0xe9, &FLIGHT_KEYS::Forward<105>, nullptr, {{X}}},
    {106, 1, 355, 0xe9, &FLIGHT_KEYS::Forward<106>, nullptr, {{Z}}},
    {107, 1, 360, 0xea, &FLIGHT_KEYS::Forward<107>, nullptr, {{T}}},
    {108, 1, 361, 0xea, &FLIGHT_KEYS::Forward<108>, nullptr, {{S}}},
    {109, 1, 362, 0xea, &FLIGHT_KEYS::Forward<109>, nullptr, {{F}, {JOY4}}},
    {110, 1, 363, 0xea, &FLIGHT_KEYS::Forward<110>, nullptr, {{D}, {JOY5}}},
    {111, 1, 376, 0xea, &FLIGHT_KEYS::SelectEngineCommand<1>, nullptr, {{SHIFT, E, K1}}},
    {112, 1, 377, 0xea, &FLIGHT_KEYS::SelectEngineCommand<2>, nullptr, {{SHIFT, E, K2}}},
    {113, 1, 378, 0xea, &FLIGHT_KEYS::SelectEngineCommand<3>, nullptr, {{SHIFT, E, K3}}},
    {114, 1, 379, 0xea, &FLIGHT_KEYS::SelectEngineCommand<4>, nullptr, {{SHIFT, E, K4}}},
    {115, 1, 370, 0xea, &FLIGHT_KEYS::StartStopEngines, nullptr, {{CTRL, E}}},
    {116, 1, 371, 0xe9, &FLIGHT_KEYS::Forward<116>, nullptr, {{PAD_PLUS}}},
    {117, 1, 372, 0xe9, &FLIGHT_KEYS::Forward<117>, nullptr, {{PAD_MINUS}}},
    {118, 1, 373, 0xea, &FLIGHT_KEYS::Forward<118>, nullptr, {{SHIFT, PAD_PLUS}}},
    {119, 1, 374, 0xea, &FLIGHT_KEYS::Forward<119>, nullptr, {{SHIFT, PAD_MINUS}}},
    {120, 1, 375, 0xea, &FLIGHT_KEYS::Forward<120>, nullptr, {{CTRL, W}}},
    {121, 1, 380, 0xea, &FLIGHT_KEYS::Forward<121>, nullptr, {{G}, {JOY7}}},
    {122, 1, 381, 0xea, &FLIGHT_KEYS::Forward<122>, nullptr, {{V}}},
    {123, 1, 382, 0xe9, &FLIGHT_KEYS::Forward<123>, nullptr, {{B}, {JOY6}}},
    {124, 1, 384, 0xea, &FLIGHT_KEYS::Forward<124>, nullptr, {{CTRL, B}}},
    {125, 1, 385, 0xea, &FLIGHT_KEYS::Forward<125>, nullptr, {{CTRL, O}}},
    {126, 1, 383, 0xea, &FLIGHT_KEYS::Forward<126>, nullptr, {{ALT, E}}},
    {127, 1, 567, 0xea, &FLIGHT_KEYS::Forward<127>, nullptr, {{A}}},
    {135, 1, 637, 0x6a, &FLIGHT_KEYS::Forward<135>, nullptr, {{CTRL, A}}},
    {128, 1, 568, 0xe9, &FLIGHT_KEYS::Forward<128>, nullptr, {{SHIFT, Z}}},
    {129, 1, 569, 0xe9, &FLIGHT_KEYS::Forward<129>, nullptr, {{SHIFT, X}}},
    {130, 1, 570, 0xe9, &FLIGHT_KEYS::Forward<130>, nullptr, {{SHIFT, LEFT}}},
    {131, 1, 571, 0xe9, &FLIGHT_KEYS::Forward<131>, nullptr, {{SHIFT, RIGHT}}},
    {132, 1, 572, 0xe9, &FLIGHT_KEYS::Forward<132>, nullptr, {{SHIFT, DOWN}}},
    {133, 1, 573, 0xe9, &FLIGHT_KEYS::Forward<133>, nullptr, {{SHIFT, UP}}},
    {134, 1, 625, 0xea, &FLIGHT_KEYS::Forward<134>, nullptr, {{ALT, F}}},
    {136, 1, 640, 0xe9, &FLIGHT_KEYS::Forward<136>, nullptr, {{CTRL, UP}}},
    {137, 1, 641, 0xe9, &FLIGHT_KEYS::Forward<137>, nullptr, {{CTRL, DOWN}}},
    {138, 1, 642, 0xea, &FLIGHT_KEYS::Forward<138>, nullptr, {{CTRL, END}}},
    {139, 1, 643, 0xe9, &FLIGHT_KEYS::Forward<139>, nullptr, {{CTRL, RIGHT}}},
    {140, 1, 644, 0xe9, &FLIGHT_KEYS::Forward<140>, nullptr, {{CTRL, LEFT}}},
    {141, 1, 645, 0xe9, &FLIGHT_KEYS::Forward<141>, nullptr, {{CTRL, SHIFT, UP}}},
    {142, 1, 646, 0xe9, &FLIGHT_KEYS::Forward<142>, nullptr, {{CTRL, SHIFT, DOWN}}},
    {143, 1, 647, 0xe9, &FLIGHT_KEYS::Forward<143>, nullptr, {{CTRL, SHIFT, RIGHT}}},
    {144, 1, 648, 0xe9, &FLIGHT_KEYS::Forward<144>, nullptr, {{CTRL, SHIFT, LEFT}}},
    {145, 1, 649, 0xea, &FLIGHT_KEYS::Forward<145>, nullptr, {{CTRL, SHIFT, END}}},
    {160, 2, 483, 0xea, &FLIGHT_KEYS::EffectsVolumeUp, nullptr, {{ALT, EQUALS}}},
    {161, 2, 482, 0xea, &FLIGHT_KEYS::EffectsVolumeDown, nullptr, {{ALT, MINUS}}},
    {162, 2, 485, 0xea, &FLIGHT_KEYS::EngineVolumeUp, nullptr, {{CTRL, ALT, EQUALS}}},
    {163, 2, 484, 0xea, &FLIGHT_KEYS::EngineVolumeDown, nullptr, {{CTRL, ALT, MINUS}}},
    {170, 3, 430, 0xee, &FLIGHT_KEYS::Forward<170>, nullptr, {{SPACE}, {JOY0}}},
    {171, 3, 434, 0xee, &FLIGHT_KEYS::Forward<171>, nullptr, {{ALT, SPACE}}},
    {172, 3, 435, 0xee, &FLIGHT_KEYS::Forward<172>, nullptr, {{SHIFT, SPACE}}},
    {177, 3, 632, 0xee, &FLIGHT_KEYS::Forward<177>, nullptr, {{CTRL, F}}},
    {178, 3, 633, 0xea, &FLIGHT_KEYS::Forward<178>, nullptr, {{SHIFT, F}}},
    {173, 3, 431, 0xee, &FLIGHT_KEYS::Forward<173>, nullptr, {{CTRL, SPACE}}},
    {174, 3, 432, 0xee, &FLIGHT_KEYS::Forward<174>, nullptr, {{ALT, BACKSPACE}}},
    {175, 3, 433, 0xea, &FLIGHT_KEYS::Forward<175>, nullptr, {{CTRL, BACKSPACE}}},
    {176, 3, 629, 0xea, &FLIGHT_KEYS::Forward<176>, nullptr, {{ALT, C}}},
    {200, 4, 390, 0xea, &FLIGHT_KEYS::Forward<200>, nullptr, {{F3}, {JOY2}}},
    {218, 4, 509, 0xea, &FLIGHT_KEYS::Forward<218>, nullptr, {{CTRL, F4}}},
    {219, 4, 510, 0xea, &FLIGHT_KEYS::Forward<219>, nullptr, {{F4}, {JOY3}}},
    {220, 4, 511, 0x6a, &FLIGHT_KEYS::Forward<220>, nullptr, {{ALT, F4}}},
    {223, 4, 592, 0x6a, &FLIGHT_KEYS::Forward<223>, nullptr, {{F5}}},
    {224, 4, 594, 0x6a, &FLIGHT_KEYS::Forward<224>, nullptr, {{F6}}},
    {214, 4, 391, 0x1a, &FLIGHT_KEYS::Forward<214>, nullptr, {{SHIFT, F5}}},
    {215, 4, 392, 0x1a, &FLIGHT_KEYS::Forward<215>, nullptr, {{ALT, F5}}},
    {216, 4, 393, 0x1a, &FLIGHT_KEYS::Forward<216>, nullptr, {{SHIFT, F6}}},
    {217, 4, 394, 0x1a, &FLIGHT_KEYS::Forward<217>, nullptr, {{ALT, F6}}},
    {201, 4, 395, 0xea, &FLIGHT_KEYS::Forward<201>, nullptr, {{F7}}},
    {202, 4, 396, 0xea, &FLIGHT_KEYS::Forward<202>, nullptr, {{F8}}},
    {203, 4, 397, 0xea, &FLIGHT_KEYS::Forward<203>, nullptr, {{F9}}},
    {204, 4, 398, 0xea, &FLIGHT_KEYS::Forward<204>, nullptr, {{F10}}},
    {221, 4, 418, 0x6a, &FLIGHT_KEYS::Forward<221>, nullptr, {{SHIFT, F7}}},
    {222, 4, 412, 0xea, &FLIGHT_KEYS::Forward<222>, nullptr, {{BACKSPACE}}},
    {225, 4, 634, 0xea, &FLIGHT_KEYS::Forward<225>, nullptr, {{SHIFT, F3}}},
    {226, 4, 635, 0x6a, &FLIGHT_KEYS::Forward<226>, nullptr, {{SLASH}}},
    {227, 4, 636, 0x6a, &FLIGHT_KEYS::Forward<227>, nullptr, {{SHIFT, SLASH}}},
    {205, 4, 399, 0x6e, &VIEW_KEYS::DirectionKeyCommand<205>, nullptr, {{PAD5}}},
    {206, 4, 400, 0x6e, &VIEW_KEYS::DirectionKeyCommand<206>, nullptr, {{PAD8}, {HAT_UP}}},
    {207, 4, 403, 0x6e, &VIEW_KEYS::DirectionKeyCommand<207>, nullptr, {{PAD4}, {HAT_LEFT}}},
    {208, 4, 401, 0x6e, &VIEW_KEYS::DirectionKeyCommand<208>, nullptr, {{PAD6}, {HAT_RIGHT}}},
    {209, 4, 402, 0x6e, &VIEW_KEYS::DirectionKeyCommand<209>, nullptr, {{PAD2}, {HAT_DOWN}}},
    {210, 4, 530, 0x6e, &VIEW_KEYS::DirectionKeyCommand<210>, nullptr, {{PAD1}, {HAT_DOWN_LEFT}}},
    {211, 4, 531, 0x6e, &VIEW_KEYS::DirectionKeyCommand<211>, nullptr, {{PAD3}, {HAT_DOWN_RIGHT}}},
    {212, 4, 532, 0x6e, &VIEW_KEYS::DirectionKeyCommand<212>, nullptr, {{PAD7}, {HAT_UP_LEFT}}},
    {213, 4, 533, 0x6e, &VIEW_KEYS::DirectionKeyCommand<213>, nullptr, {{PAD9}, {HAT_UP_RIGHT}}},
    {300, 5, 565, 0xea, &FLIGHT_KEYS::OpenFlightMenuCommand, nullptr, {{F12}}},
    {302, 5, 450, 0x6a, &FLIGHT_KEYS::Forward<302>, nullptr, {{ALT, F3}}},
    {303, 5, 513, 0x6a, &FLIGHT_KEYS::Forward<303>, nullptr, {{CTRL, S}}},
    {304, 5, 548, 0x6a, &FLIGHT_KEYS::Forward<304>, nullptr, {{ALT, D}}},
    {305, 5, 536, 0x6a, &FLIGHT_KEYS::Forward<305>, nullptr, {{ALT, A}}},
    {315, 5, 576, 0x6a, &FLIGHT_KEYS::Forward<315>, nullptr, {{ALT, T}}},
    {314, 5, 527, 0x6a, &FLIGHT_KEYS::ToggleFlightInformation, nullptr, {{CTRL, D}}},
    {306, 5, 544, 0x6a, &FLIGHT_KEYS::Forward<306>, nullptr, {{ALT, S}}},
    {307, 5, 415, 0x6a, &FLIGHT_KEYS::Forward<307>, nullptr, {{ALT, M}}},
    {308, 5, 537, 0xea, &FLIGHT_KEYS::Forward<308>, nullptr, {{CTRL, K1}}},
    {309, 5, 538, 0x6a, &FLIGHT_KEYS::Forward<309>, nullptr, {{CTRL, K2}}},
    {310, 5, 539, 0x6a, &FLIGHT_KEYS::Forward<310>, nullptr, {{CTRL, K3}}},
    {311, 5, 540, 0x6a, &FLIGHT_KEYS::Forward<311>, nullptr, {{CTRL, K4}}},
    {312, 5, 541, 0xea, &FLIGHT_KEYS::Forward<312>, nullptr, {{CTRL, K5}}},
    {313, 5, 543, 0xea, &FLIGHT_KEYS::Forward<313>, nullptr, {{CTRL, K6}}},
    {320, 5, 628, 0xea, &FLIGHT_KEYS::Forward<320>, nullptr, {{CTRL, K7}}},
    {316, 5, 577, 0x6a, &FLIGHT_KEYS::Forward<316>, nullptr, {{ALT, B}}},
    {317, 5, 584, 0x6a, &FLIGHT_KEYS::Forward<317>, nullptr, {{SHIFT, H}}},
    {318, 5, 585, 0x6a, &FLIGHT_KEYS::Forward<318>, nullptr, {{CTRL, H}}},
    {319, 5, 586, 0x6a, &FLIGHT_KEYS::ToggleMapRanges, nullptr, {{ALT, R}}},
    {321, 5, 590, 0x6a, &FLIGHT_KEYS::NextColourScheme, nullptr, {{CTRL, K8}}},
    {322, 5, 591, 0x6a, &FLIGHT_KEYS::ToggleViewCamera, nullptr, {{CTRL, K9}}},
    {323, 5, 630, 0x6a, &FLIGHT_KEYS::ToggleMapLinks, nullptr, {{SHIFT, P}}},
    {324, 5, 631, 0x6a, &FLIGHT_KEYS::ToggleMapContacts, nullptr, {{SHIFT, A}}},
    {400, 6, 410, 0x6a, &FLIGHT_KEYS::ScreenModeCommand<400,3>, nullptr, {{F1}}},
    {401, 6, 545, 0x6a, &FLIGHT_KEYS::ScreenModeCommand<401,4>, nullptr, {{CTRL, F1}}},
    {402, 6, 420, 0x6a, &FLIGHT_KEYS::MapScreenCommand, nullptr, {{M}, {JOY1}}},
    {403, 6, 411, 0x6a, &FLIGHT_KEYS::ScreenModeCommand<403,5>, nullptr, {{L}}},
    {404, 6, 413, 0x6a, &FLIGHT_KEYS::ScreenModeCommand<404,6>, nullptr, {{ALT, L}}},
    {405, 6, 416, 0x6a, &FLIGHT_KEYS::ScreenModeCommand<405,7>, nullptr, {{CTRL, L}}},
    {407, 6, 414, 0x6a, &FLIGHT_KEYS::ScreenModeCommand<407,8>, nullptr, {{SHIFT, L}}},
    {408, 6, 419, 0x6a, &FLIGHT_KEYS::ScreenModeCommand<408,9>, nullptr, {{ALT, P}}},
    {460, 7, 443, 0xea, &FLIGHT_KEYS::Forward<460>, nullptr, {{CTRL, R}}},
    {461, 7, 423, 0x6a, &FLIGHT_KEYS::Forward<461>, nullptr, {{E}}},
    {462, 7, 427, 0x6a, &FLIGHT_KEYS::Forward<462>, nullptr, {{ALT, V}}},
    {463, 7, 424, 0x6a, &FLIGHT_KEYS::Forward<463>, nullptr, {{W}}},
    {466, 7, 593, 0x6a, &FLIGHT_KEYS::Forward<466>, nullptr, {{Y}}},
    {467, 7, 595, 0x6a, &FLIGHT_KEYS::Forward<467>, nullptr, {{ALT, Y}}},
    {464, 7, 425, 0x6b, &FLIGHT_KEYS::Forward<464>, nullptr, {{PERIOD}}},
    {465, 7, 426, 0x6b, &FLIGHT_KEYS::Forward<465>, nullptr, {{COMMA}}},
    {468, 7, 596, 0xea, &FLIGHT_KEYS::Forward<468>, nullptr, {{CTRL, TAB}}},
    {430, 8, 440, 0xea, &FLIGHT_KEYS::Forward<430>, nullptr, {{ENTER}}},
    {433, 8, 441, 0x6a, &FLIGHT_KEYS::Forward<433>, nullptr, {{ALT, ENTER}}},
    {436, 8, 442, 0x6a, &FLIGHT_KEYS::Forward<436>, nullptr, {{CTRL, ENTER}}},
    {437, 8, 444, 0x6b, &FLIGHT_KEYS::Forward<437>, nullptr, {{TAB}}},
    {438, 8, 445, 0x6b, &FLIGHT_KEYS::Forward<438>, nullptr, {{SHIFT, TAB}}},
    {439, 8, 446, 0x6a, &FLIGHT_KEYS::Forward<439>, nullptr, {{PAD7}}},
    {440, 8, 447, 0x6a, &FLIGHT_KEYS::Forward<440>, nullptr, {{PAD1}}},
    {441, 8, 556, 0x6a, &FLIGHT_KEYS::Forward<441>, nullptr, {{Q}}},
    {450, 8, 589, 0x6a, &FLIGHT_KEYS::Forward<450>, nullptr, {{CTRL, Q}}},
    {442, 8, 557, 0x6a, &FLIGHT_KEYS::Forward<442>, nullptr, {{CTRL, U}}},
    {443, 8, 514, 0xea, &FLIGHT_KEYS::Forward<443>, nullptr, {{C, A}}},
    {444, 8, 515, 0xea, &FLIGHT_KEYS::Forward<444>, nullptr, {{C, T}}},
    {445, 8, 516, 0xea, &FLIGHT_KEYS::Forward<445>, nullptr, {{C, S}}},
    {446, 8, 517, 0xea, &FLIGHT_KEYS::Forward<446>, nullptr, {{C, O}}},
    {447, 8, 518, 0xea, &FLIGHT_KEYS::Forward<447>, nullptr, {{C, R, A}}},
    {448, 8, 519, 0xea, &FLIGHT_KEYS::Forward<448>, nullptr, {{C, R, T}}},
    {449, 8, 520, 0xea, &FLIGHT_KEYS::Forward<449>, nullptr, {{C, R, S}}},
    {475, 9, 542, 0xea, &FLIGHT_KEYS::Forward<475>, nullptr, {{SHIFT, R}}},
    {476, 9, 558, 0xea, &FLIGHT_KEYS::Forward<476>, nullptr, {{R}}},
    {480, 11, 490, 0x69, &FLIGHT_KEYS::Forward<480>, nullptr, {{K1}}},
    {481, 11, 491, 0x69, &FLIGHT_KEYS::Forward<481>, nullptr, {{K2}}},
    {482, 11, 492, 0x69, &FLIGHT_KEYS::Forward<482>, nullptr, {{K3}}},
    {483, 11, 493, 0x69, &FLIGHT_KEYS::Forward<483>, nullptr, {{K4}}},
    {484, 11, 494, 0x69, &FLIGHT_KEYS::Forward<484>, nullptr, {{K5}}},
    {485, 11, 495, 0x69, &FLIGHT_KEYS::Forward<485>, nullptr, {{K6}}},
    {486, 11, 559, 0x6f, &FLIGHT_KEYS::Forward<486>, nullptr, {{INSERT}}},
    {487, 11, 560, 0x6f, &FLIGHT_KEYS::Forward<487>, nullptr, {{HOME}}},
    {488, 11, 561, 0x6f, &FLIGHT_KEYS::Forward<488>, nullptr, {{PAGE_DOWN}}},
    {489, 11, 562, 0x6f, &FLIGHT_KEYS::Forward<489>, nullptr, {{PAGE_UP}}},
    {490, 11, 563, 0x6f, &FLIGHT_KEYS::Forward<490>, nullptr, {{DELETE_KEY}}},
    {491, 11, 564, 0x6f, &FLIGHT_KEYS::Forward<491>, nullptr, {{END}}},
    {492, 11, 470, 0x69, &FLIGHT_KEYS::NarrowView, nullptr, {{EQUALS}}},
    {493, 11, 471, 0x69, &FLIGHT_KEYS::WidenView, nullptr, {{MINUS}}},
    {494, 11, 574, 0x6a, &FLIGHT_KEYS::ViewToMinimum, nullptr, {{CTRL, EQUALS}}},
    {495, 11, 575, 0x6a, &FLIGHT_KEYS::ViewToDefault, nullptr, {{CTRL, MINUS}}},
    {100, 12, 500, 0xa, &FLIGHT_KEYS::ExitCommand, nullptr, {{ESC}}},
    {99, 12, 502, 0x6a, &FLIGHT_KEYS::ExitRequestCommand, nullptr, {{CTRL, Z}}},
    {98, 12, 501, 0x6a, &FLIGHT_KEYS::Forward<98>, nullptr, {{P}}},
    {97, 12, 404, 0x6a, &FLIGHT_KEYS::ToggleGameSpeed, nullptr, {{CTRL, T}}},
    {94, 12, 627, 0x6a, &FLIGHT_KEYS::NextGameSpeed, nullptr, {{SHIFT, T}}},
    {96, 12, 587, 0x6a, &FLIGHT_KEYS::Forward<96>, nullptr, {{ALT, J}}},
    {95, 12, 588, 0x6a, &FLIGHT_KEYS::ReselectDevices, nullptr, {{CTRL, J}}},
    {500, 13, 503, 0x1a, &FLIGHT_KEYS::Forward<500>, nullptr, {{K0}}},
    {501, 13, 506, 0x1a, &FLIGHT_KEYS::Forward<501>, nullptr, {{SHIFT, S}}},
    {502, 13, 507, 0x1a, &FLIGHT_KEYS::Forward<502>, nullptr, {{CTRL, ALT, S}}},
    {503, 13, 504, 0x1a, &FLIGHT_KEYS::Forward<503>, nullptr, {{CTRL, P}}},
    {1006, -1, -1, 0xe, nullptr, &g_mouseDown[0], {{MOUSE_LEFT}}},
    {1007, -1, -1, 0xe, nullptr, &g_mouseDown[1], {{MOUSE_RIGHT}}},
};
// clang-format on

// A screen mode's command: id, flags, handler and up to three chords.
struct MODE_KEY_ROW {
    // Unique within one table only: 1014 and 1015 occur in two of them with different handlers, so
    // a command has to be looked up in the table of its own screen mode.
    std::int32_t id;
    // Read only when the table is built with names, as the map's is; the rows of the other tables
    // have -1.
    std::int32_t text;
    std::int32_t flags;
    // These rows have no state pointer, which AddRows detects at compile time.
    void (*handler)(int);
    // One chord more than a flight row, because zooming the map by one step takes a main key, a
    // number pad key and the wheel. Unused chords and keys are zero.
    std::uint8_t chords[3][4];
};

// In the hex notation of the flight rows these two values are 0x2a and 0x0a, so the map's commands
// differ from the page and list commands in bit 0x20 alone.
constexpr std::int32_t kMapModeFlags = 42;
constexpr std::int32_t kPageModeFlags = 10;
// No flight row uses this group number, so the map's definitions stay apart from the flight
// groups.
constexpr int kMapKeyGroup = 14;

// clang-format off
const MODE_KEY_ROW kMapKeyRows[] = {
    {1008, 578, kMapModeFlags, &FLIGHT_KEYS::MapZoomIn, {{EQUALS}, {PAD_PLUS}, {WHEEL_FORWARD}}},
    {1009, 579, kMapModeFlags, &FLIGHT_KEYS::MapZoomOut, {{MINUS}, {PAD_MINUS}, {WHEEL_BACK}}},
    {1010, 580, kMapModeFlags, &FLIGHT_KEYS::MapZoomInAll, {{CTRL, EQUALS}, {CTRL, PAD_PLUS}}},
    {1011, 581, kMapModeFlags, &FLIGHT_KEYS::MapZoomOutAll, {{CTRL, MINUS}, {CTRL, PAD_MINUS}}},
    {1012, 582, kMapModeFlags, &FLIGHT_KEYS::ForwardModeCommand<kMapScreenMode, 1012>, {{TAB}}},
    {1013, 583, kMapModeFlags, &FLIGHT_KEYS::ForwardModeCommand<kMapScreenMode, 1013>, {{SHIFT, TAB}}},
};
// The same ids and chords as the list page rows below; only the handlers differ, so the screen
// mode decides which pages the two keys turn.
const MODE_KEY_ROW kKeyPageRows[] = {
    {1014, -1, kPageModeFlags, &FLIGHT_KEYS::PreviousKeyPage, {{PAGE_UP}}},
    {1015, -1, kPageModeFlags, &FLIGHT_KEYS::NextKeyPage, {{PAGE_DOWN}}},
};
// Kept apart from the list rows, where the same two keys have the ids 1018 and 1019.
const MODE_KEY_ROW kListPageRows[] = {
    {1014, -1, kPageModeFlags, &FLIGHT_KEYS::ListPageBack, {{PAGE_UP}}},
    {1015, -1, kPageModeFlags, &FLIGHT_KEYS::ListPageForward, {{PAGE_DOWN}}},
};
// One handler template serves the whole table and learns from its argument which command was
// given, so each argument must match the id of its row.
const MODE_KEY_ROW kListRows[] = {
    {1016, -1, kPageModeFlags, &FLIGHT_KEYS::ListCommand<1016>, {{UP}, {WHEEL_FORWARD}}},
    {1017, -1, kPageModeFlags, &FLIGHT_KEYS::ListCommand<1017>, {{DOWN}, {WHEEL_BACK}}},
    {1018, -1, kPageModeFlags, &FLIGHT_KEYS::ListCommand<1018>, {{PAGE_UP}}},
    {1019, -1, kPageModeFlags, &FLIGHT_KEYS::ListCommand<1019>, {{PAGE_DOWN}}},
    {1020, -1, kPageModeFlags, &FLIGHT_KEYS::ListCommand<1020>, {{TAB}}},
    {1021, -1, kPageModeFlags, &FLIGHT_KEYS::ListCommand<1021>, {{SHIFT, TAB}}},
    {1022, -1, kPageModeFlags, &FLIGHT_KEYS::ListCommand<1022>, {{HOME}}},
    {1023, -1, kPageModeFlags, &FLIGHT_KEYS::ListCommand<1023>, {{END}}},
};
// clang-format on

KEYBOARD_LAYOUT::KEY_RECORD Record(const std::uint8_t (&keys)[4], std::int32_t command) {
    // The loop and the assignment after it set all four keys and the command, so the result does
    // not depend on the defaults of a new record.
    KEYBOARD_LAYOUT::KEY_RECORD record;
    // The padding zeros are copied too: {SHIFT, TAB} becomes SHIFT, TAB, 0, 0.
    for (int i = 0; i < 4; ++i) record.keys[i] = keys[i];
    record.command = command;
    return record;
}

// Chords are filled from the front, so a zero first key means that the row left this chord out.
bool HasKeys(const std::uint8_t (&keys)[4]) {
    return keys[0] != 0;
}

// The negative id is the end mark that FindFlightCommand stops at, so no real row may have a
// negative id. The other fields keep their defaults.
KEY_COMMAND EndOfCommands() {
    KEY_COMMAND end;
    end.id = -1;
    return end;
}

// A value-initialised record closes the layout, as its readers get only a pointer to the first
// record.
KEYBOARD_LAYOUT::KEY_RECORD EndOfLayout() {
    return KEYBOARD_LAYOUT::KEY_RECORD{};
}

// The three tables of a row table, built once.
struct BUILT_TABLES {
    // One command for each row in row order, then the end entry.
    std::vector<KEY_COMMAND> commands;
    // One record for each chord that is filled in, so a row can have several records with the same
    // command id.
    std::vector<KEYBOARD_LAYOUT::KEY_RECORD> layout;
    // Stays null for a table built without names. As a unique_ptr it also makes the struct movable
    // but not copyable, so the arrays have a single owner.
    std::unique_ptr<KEY_DEF[]> defs;
};

// Works for both row types, taking the row count and the number of chords from the array types.
// Call it once for each BUILT_TABLES: rows added by a second call would land behind the first
// call's end entries. The six map rows, for example, give 7 commands and 13 layout records, from
// 3+3+2+2+1+1 chords and an end entry in each array.
template <class ROW, std::size_t N>
void AddRows(const ROW (&rows)[N], BUILT_TABLES& built) {
    for (const ROW& row : rows) {
        KEY_COMMAND command;
        command.id = row.id;
        command.flags = row.flags;
        command.handler = row.handler;
        // The test depends on the template parameter, so for rows without a state member the
        // assignment is dropped at compile time, and the command keeps its default state.
        if constexpr (requires { row.state; })
            command.state = row.state;
        built.commands.push_back(command);
        // The row's order of chords is kept in the layout. {{EQUALS}, {PAD_PLUS}, {WHEEL_FORWARD}}
        // becomes three records in a row, all with command 1008.
        for (const auto& chord : row.chords) {
            // Skipping empty chords keeps records without keys out of the middle of the layout.
            if (HasKeys(chord))
                built.layout.push_back(Record(chord, row.id));
        }
    }
    // The end entries must come after the last row, as a search like FindFlightCommand would miss
    // whatever follows them.
    built.commands.push_back(EndOfCommands());
    built.layout.push_back(EndOfLayout());
}

// Fills all three arrays from the same rows, so entry i of the commands and entry i of the
// definitions describe the same command. The layout has no such match, since a row may add two
// records.
BUILT_TABLES BuildFlightTables() {
    BUILT_TABLES built;
    AddRows(kFlightKeyRows, built);
    constexpr std::size_t count = sizeof kFlightKeyRows / sizeof kFlightKeyRows[0];
    // make_unique value-initialises the array, and the loop leaves the extra last entry untouched,
    // so a default entry follows the last row.
    built.defs = std::make_unique<KEY_DEF[]>(count + 1);
    // Only the id, text and group go into the definitions; the default chords are found in the
    // layout alone.
    for (std::size_t i = 0; i < count; ++i) {
        built.defs[i].id = kFlightKeyRows[i].id;
        built.defs[i].text = kFlightKeyRows[i].text;
        built.defs[i].group = kFlightKeyRows[i].group;
    }
    return built;
}

// The static is initialised on the first call, and the language guarantees that this happens once
// even if threads arrive together. All the flight accessors go through here, so they share one set
// of arrays whichever is called first.
BUILT_TABLES& FlightTables() {
    static BUILT_TABLES tables = BuildFlightTables();
    return tables;
}

// The returned table only borrows its arrays from built, which therefore has to outlive it and
// must not be filled again, as a growing vector may move its storage. Pass an empty built for each
// table.
template <std::size_t N>
MODE_KEY_TABLE BuildModeTable(BUILT_TABLES& built, int screenMode, const MODE_KEY_ROW (&rows)[N],
                              bool named) {
    AddRows(rows, built);
    // Without names the definitions stay unallocated, and the table gets a null pointer for them,
    // so users of a mode table must allow for that.
    if (named) {
        // One entry more than there are rows, left at its default values as in the flight table.
        built.defs = std::make_unique<KEY_DEF[]>(N + 1);
        for (std::size_t i = 0; i < N; ++i) {
            built.defs[i].id = rows[i].id;
            built.defs[i].text = rows[i].text;
            built.defs[i].group = kMapKeyGroup;
        }
    }
    // The pointers are taken only now that the vectors have stopped growing; taken earlier, they
    // could be left dangling by a reallocation.
    return MODE_KEY_TABLE{screenMode, built.defs.get(), built.commands.data(), built.layout.data()};
}

}  // namespace

// The array is handed out writable and is the same on every call, so a change made through this
// pointer is seen by all other users.
KEY_DEF* FlightKeyDefs() {
    return FlightTables().defs.get();
}

// In row order and closed by an entry with id -1.
const KEY_COMMAND* FlightCommands() {
    return FlightTables().commands.data();
}

// Holds the chords from the rows, with the end record last; two records in sequence may belong to
// one command.
const KEYBOARD_LAYOUT::KEY_RECORD* FlightDefaultLayout() {
    return FlightTables().layout.data();
}

// A linear search in row order that returns the first match. The result points into the shared
// array and stays valid with it. An unknown id gives null, and so does a negative one, since the
// loop ends before it compares the end entry.
const KEY_COMMAND* FindFlightCommand(int id) {
    for (const KEY_COMMAND* c = FlightCommands(); c->id >= 0; ++c) {
        if (c->id == id)
            return c;
    }
    return nullptr;
}

// The only mode table built with names, so its definitions are not null. built is declared before
// table, so it is constructed first and destroyed last, and the table's pointers do not outlive
// their arrays. The three functions below rely on the same order.
const MODE_KEY_TABLE& MapModeKeys() {
    static BUILT_TABLES built;
    static const MODE_KEY_TABLE table = BuildModeTable(built, kMapScreenMode, kMapKeyRows, true);
    return table;
}

// Two commands without names; the definitions pointer is null.
const MODE_KEY_TABLE& KeyPageModeKeys() {
    static BUILT_TABLES built;
    static const MODE_KEY_TABLE table = BuildModeTable(built, kKeyPageScreenMode, kKeyPageRows, false);
    return table;
}

// Eight rows with ten chords, as the up and down commands also take the wheel.
const MODE_KEY_TABLE& ListModeKeys() {
    static BUILT_TABLES built;
    static const MODE_KEY_TABLE table = BuildModeTable(built, kListScreenMode, kListRows, false);
    return table;
}

// Has its own built even though its ids equal those of the key pages, because the handlers are
// stored in the commands.
const MODE_KEY_TABLE& ListPageModeKeys() {
    static BUILT_TABLES built;
    static const MODE_KEY_TABLE table = BuildModeTable(built, kListPageScreenMode, kListPageRows, false);
    return table;
}

// Builds a mode's table on first request and returns the same address from then on. A new screen
// mode with keys of its own needs a case here as well as its rows and accessor.
const MODE_KEY_TABLE* ModeKeysOf(int screenMode) {
    switch (screenMode) {
        case kMapScreenMode:
            return &MapModeKeys();
        case kKeyPageScreenMode:
            return &KeyPageModeKeys();
        case kListScreenMode:
            return &ListModeKeys();
        case kListPageScreenMode:
            return &ListPageModeKeys();
        default:
            // The mode has no keys of its own here, so callers must check for null before they use
            // the result.
            return nullptr;
    }
}

// Zero selects the left button and any other value the right, so 1, 2 and -1 all give cell 1 and
// no argument can index outside the pair. The reference is writable and leads to the cell that the
// button's command points at.
std::int32_t& FlightMouseButtonDown(int button) {
    return g_mouseDown[button != 0 ? 1 : 0];
}

}  // namespace GAME
