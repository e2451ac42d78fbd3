/* The code that runs at every start and every library call sits directly
   in front of the functions placed first in .text, so that they share
   the pages mapped around the first faults instead of one at the far end. */
SECTIONS
{
  .init : { KEEP (*(SORT_NONE(.init))) }
  .fini : { KEEP (*(SORT_NONE(.fini))) }
  .plt : { *(.plt) *(.iplt) }
} INSERT BEFORE .text;

/* The unwinding tables are read only when an exception is thrown: behind
   the code they leave the read-only data that every run reads in fewer
   pages, instead of filling the span mapped around its last page. */
SECTIONS
{
  .gcc_except_table : { *(.gcc_except_table .gcc_except_table.*) }
  .eh_frame_hdr : { *(.eh_frame_hdr) }
  .eh_frame : { KEEP (*(.eh_frame)) }
} INSERT AFTER .text;
