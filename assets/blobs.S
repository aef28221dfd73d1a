/* The asset files, placed in the program's read-only data as they are: a read-only section
   natively (ELF on Linux, PE on Windows), a WebAssembly data segment in a browser. Each blob is followed by a 32-bit size
   so the registry yields it whole. */
#include "assets/asset_list.h"

#ifdef __wasm__

/* WebAssembly wants every data symbol in a segment of its own, with its size. */
.macro blob name, file
    .section .rodata.\name,"",@
    .globl \name
    .type \name,@object
    .p2align 4
\name:
    .incbin "\file"
.L\name\()_end:
    .size \name, .L\name\()_end - \name
    .section .rodata.\name\()_size,"",@
    .globl \name\()_size
    .type \name\()_size,@object
    .p2align 2
\name\()_size:
    .int32 .L\name\()_end - \name
    .size \name\()_size, 4
.endm

#else

#ifdef _WIN32
    .section .rdata,"dr"
#else
    .section .rodata
#endif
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

#endif

#define ASSEMBLE_BLOB(symbol, file) blob symbol##_blob, file;
    INTRO_ASSETS(ASSEMBLE_BLOB)

#ifdef __ELF__
    .section .note.GNU-stack, "", @progbits
#endif
