#include "screen/title_screen.h"

#include <string>

#include "screen/colour_dialog.h"

namespace {

// Code page 437 double-line box characters.
constexpr char BoxTopLeft = '\xC9';
constexpr char BoxHorizontal = '\xCD';
constexpr char BoxTopRight = '\xBB';
constexpr char BoxVertical = '\xBA';
constexpr char BoxBottomLeft = '\xC8';
constexpr char BoxBottomRight = '\xBC';

constexpr int MonitorQuestionRow = 22;
constexpr int NormalSampleRow = 5;
constexpr int NormalSampleColumn = 27;
constexpr int LinkSampleRow = 7;
constexpr int LinkSampleColumn = 28;

struct TitleTexts {
  const char* name;     // inside the box
  const char* version;  // below it
};

TitleTexts titleTexts(Variant variant) {
  if (variant == Variant::Reading) return {" Quillvane ", "Version 4.1"};
  return {" Quillvane Generator ", "Version 4.0"};
}

// The colours of the box and the version line: fixed light cyan in the
// authoring program, the link colours (light cyan until asked) in the reader.
void setBoxColours(Colours& colours, Variant variant) {
  if (variant == Variant::Reading)
    colours.setLinkColours();
  else
    colours.set(11, 0);
}

void showTitle(Console& console, Colours& colours, Prompts& prompts, Variant variant) {
  TitleTexts texts = titleTexts(variant);
  std::string name = texts.name;
  std::string rule(name.size(), BoxHorizontal);
  colours.setTitleColours();
  console.clear();
  prompts.printCentred("Presenting");
  console.endLine();
  setBoxColours(colours, variant);
  prompts.printCentred(BoxTopLeft + rule + BoxTopRight);
  prompts.printCentred(BoxVertical + name + BoxVertical);
  prompts.printCentred(BoxBottomLeft + rule + BoxBottomRight);
  console.endLine();
  prompts.printCentred(texts.version);
  colours.setTitleColours();
}

// Sets the monitor answer and the link colours that go with it.
void setColourMonitor(Colours& colours, bool colourMonitor) {
  colours.scheme.colourMonitor = colourMonitor;
  colours.scheme.linkForeground = colourMonitor ? 11 : 0;
  colours.scheme.linkBackground = colourMonitor ? 0 : 7;
}

void askColourMonitor(Console& console, Colours& colours, Prompts& prompts) {
  console.moveTo(MonitorQuestionRow, 1);
  colours.set(14, 0);  // yellow, whatever the screen turns out to be
  setColourMonitor(colours, prompts.askYesNo("Do you have a color monitor"));
}

// The two samples and the question; true when the user accepts them.
bool colourTestAccepted(Console& console, Colours& colours, Prompts& prompts) {
  console.clear();
  console.moveTo(NormalSampleRow, NormalSampleColumn);
  colours.setNormalColours();
  console.write("Normal text looks like this.");
  console.endLine();
  console.moveTo(LinkSampleRow, LinkSampleColumn);
  colours.setLinkColours();
  console.write("Link words look like this.");
  console.endLine();
  colours.setStatusColours();
  console.endLine();
  return prompts.askYesNo("Is this OK");
}

// Both dialogs run with the link colours of this pass; the link colours are
// stored only after the second.
void chooseNewColours(Console& console, Colours& colours, Prompts& prompts, Variant variant) {
  ColourPair normal = chooseColours(console, colours, prompts, variant, "normal text");
  colours.scheme.normalForeground = normal.foreground;
  colours.scheme.normalBackground = normal.background;
  ColourPair link = chooseColours(console, colours, prompts, variant, "link words");
  colours.scheme.linkForeground = link.foreground;
  colours.scheme.linkBackground = link.background;
}

}  // namespace

ColourScheme startingColours(Variant variant) {
  ColourScheme scheme;
  if (variant == Variant::Reading) {
    scheme.colourMonitor = true;
    scheme.linkForeground = 11;
    scheme.linkBackground = 0;
  }
  return scheme;
}

void titleAndColours(Console& console, Colours& colours, Prompts& prompts, Variant variant,
                     ColourAnswer answer) {
  colours.scheme = startingColours(variant);
  showTitle(console, colours, prompts, variant);
  if (answer != ColourAnswer::Ask) {
    setColourMonitor(colours, answer == ColourAnswer::Colour);
    colours.setStatusColours();  // as an accepted colour test leaves them
    return;
  }
  askColourMonitor(console, colours, prompts);
  while (!colourTestAccepted(console, colours, prompts))
    chooseNewColours(console, colours, prompts, variant);
}
