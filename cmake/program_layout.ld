/* The code that runs at every start and every library call sits directly
   in front of the functions placed first in .text, so that they share
   the pages mapped around the first faults instead of one at the far end. */
SECTIONS
{
  .init : { KEEP (*(SORT_NONE(.init))) }
  .fini : { KEEP (*(SORT_NONE(.fini))) }
  .plt : { *(.plt) *(.iplt) }
} INSERT BEFORE .text;

