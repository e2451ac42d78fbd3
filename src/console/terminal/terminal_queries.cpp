/*
 * Joins fixed escape sequences into query strings and sends nothing itself.
 */
#include "console/terminal/terminal_queries.h"

#include "console/terminal/reply_decoder.h"

namespace terminal_queries {
namespace {

const std::string DeviceAttributes = "\033[c";
const std::string Sizes = "\033[14t\033[16t";
const std::string SixelGeometry = "\033[?2;1;0S";

}  // namespace

// AAAA is base64 for three zero bytes, exactly the one 24-bit pixel that s=1, v=1 and f=24
// announce.
std::string firstPicture() {
  return "\033_Gi=" + std::to_string(ReplyDecoder::KittyQueryId) + ",s=1,v=1,a=q,t=d,f=24;AAAA\033\\" + Sizes +
         DeviceAttributes;
}

std::string sixelLimit() { return SixelGeometry + DeviceAttributes; }

std::string afterResize(bool sixel) { return Sizes + (sixel ? SixelGeometry : std::string()) + DeviceAttributes; }

}  // namespace terminal_queries
