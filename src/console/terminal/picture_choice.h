#pragma once

#include <string>
#include <vector>

#include "console/terminal/picture_mode.h"
#include "console/terminal/reply_decoder.h"

// How pictures are to be shown, as the user sets it in the environment for
// a terminal that answers wrongly or not at all.
enum class PictureSetting { Auto, Sixel, Kitty, Symbols };

// The environment entry that holds the setting: sixel, kitty, symbols or
// auto (also when unset or not one of these).
inline constexpr const char* PictureSettingName = "QUILLVANE_PICTURES";

// The setting in environment entries ("NAME=value").
PictureSetting pictureSetting(const std::vector<std::string>& environment);

// The mode pictures are shown in: the setting when it names one; else, when
// the terminal answered its device attributes, kitty graphics if it took
// the kitty query, sixel if it lists sixel, symbols otherwise; else (no
// answer) what the environment suggested (detected). Symbols keep the
// detected colours.
PictureMode choosePictureMode(PictureSetting setting, const TerminalReplies& replies, PictureMode detected);
