#pragma once

// Which of the two programs the shared code is serving. The reading
// program centres one column further right, clears all 25 rows and takes
// colour numbers modulo the palette.
enum class Variant { Authoring, Reading };
