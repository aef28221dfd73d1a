/* The asset files, placed in the executable's read-only data as they are. Each blob is
   followed by a 32-bit size so the registry yields it whole. */
#include "assets/asset_list.h"

    .section .rodata
    .balign 16

.macro blob name, file
    .global \name
    .global \name\()_size
\name:
    .incbin "\file"
\name\()_end:
    .balign 4
\name\()_size:
    .long \name\()_end - \name
    .balign 16
.endm

#define ASSEMBLE_BLOB(symbol, file) blob symbol##_blob, file;
    INTRO_ASSETS(ASSEMBLE_BLOB)

    .section .note.GNU-stack, "", @progbits
