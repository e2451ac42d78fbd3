/*
 * Fits file names into messages of limited length: the fixed parts are counted first, and the
 * names share what is left. Lengths are counted in bytes.
 */
#include "screen/name_in_message.h"

#include "document/text_encoding.h"

namespace {

constexpr std::string_view Ellipsis = "...";

// UTF-8 continuation bytes have 10 as their top two bits, which the mask singles out.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string shortenedInMiddle(std::string_view name, std::size_t room) {
  if (name.size() <= room) return std::string(name);
  if (room <= Ellipsis.size()) return std::string(Ellipsis.substr(0, room));
  const std::size_t kept = room - Ellipsis.size();
  // The start gets the odd character: it tells the name apart soonest.
  std::size_t head = (kept + 1) / 2;
  // A room of 12 keeps 9 bytes of the name, 5 at the start and 4 at the end.
  std::size_t tail = kept - head;
  // A UTF-8 name is cut between its characters, never inside one.
  bool multiByte = false;
  // The adjustment below can only shrink the two parts, so the result may fall short of the room
  // but never exceeds it.
  if (isValidUtf8(name, multiByte) && multiByte) {
    while (head > 0 && continuationByte(name[head])) --head;
    while (tail > 0 && continuationByte(name[name.size() - tail])) --tail;
  }
  std::string shortened(name.substr(0, head));
  shortened += Ellipsis;
  shortened += name.substr(name.size() - tail);
  return shortened;
}

std::string messageWithName(std::string_view before, std::string_view name, std::string_view after,
                            std::size_t row) {
  const std::size_t fixed = before.size() + after.size();
  // The sizes are unsigned, so a plain subtraction would wrap to a huge room when the fixed parts
  // overfill the row; the name then gets none.
  const std::size_t room = fixed < row ? row - fixed : 0;
  std::string message(before);
  message += shortenedInMiddle(name, room);
  message += after;
  return message;
}

std::string messageWithNames(std::string_view before, std::string_view first, std::string_view middle,
                             std::string_view second, std::size_t row) {
  const std::size_t fixed = before.size() + middle.size();
  const std::size_t room = fixed < row ? row - fixed : 0;
  std::size_t firstRoom = room / 2;
  std::size_t secondRoom = room - firstRoom;
  // With a room of 60 both halves are 30; a first name of 10 raises the second's room to 50. If
  // the second is short too, both fit whole.
  if (first.size() < firstRoom) secondRoom = room - first.size();
  if (second.size() < secondRoom) firstRoom = room - second.size();
  std::string message(before);
  message += shortenedInMiddle(first, firstRoom);
  message += middle;
  message += shortenedInMiddle(second, secondRoom);
  return message;
}
