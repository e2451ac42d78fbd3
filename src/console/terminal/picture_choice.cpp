/*
 * Settles how pictures are shown by weighing the user's setting first, then what the terminal
 * answered, then the mode guessed beforehand.
 */
#include "console/terminal/picture_choice.h"

PictureSetting pictureSetting(const std::vector<std::string>& environment) {
  std::string prefix = std::string(PictureSettingName) + "=";
  for (const std::string& entry : environment) {
    if (entry.rfind(prefix, 0) != 0) continue;
    std::string value = entry.substr(prefix.size());
    if (value == "sixel") return PictureSetting::Sixel;
    if (value == "kitty") return PictureSetting::Kitty;
    if (value == "symbols") return PictureSetting::Symbols;
    // The first entry with the name decides, even when its value is empty or unknown; a later
    // duplicate is not looked at.
    return PictureSetting::Auto;
  }
  return PictureSetting::Auto;
}

PictureMode choosePictureMode(PictureSetting setting, const TerminalReplies& replies, PictureMode detected) {
  using Pixels = PictureMode::Pixels;
  PictureMode pixels{Pixels::Sixel, PictureMode::Colours::TrueColour};
  PictureMode symbols{Pixels::Symbols, detected.colours};
  switch (setting) {
    case PictureSetting::Sixel: return pixels;
    case PictureSetting::Kitty: pixels.pixels = Pixels::Kitty; return pixels;
    case PictureSetting::Symbols: return symbols;
    case PictureSetting::Auto: break;
  }
  // Without a device-attributes reply the other replies do not count either, so even an accepted
  // kitty query leaves the detected mode.
  if (replies.attributeReplies == 0) return detected;
  if (replies.kitty == TerminalReplies::Kitty::Accepted) {
    pixels.pixels = Pixels::Kitty;
    return pixels;
  }
  if (replies.sixel) return pixels;
  return symbols;
}
