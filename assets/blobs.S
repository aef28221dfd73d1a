/* The asset files, placed in the executable's read-only data as they are. Each blob is
   followed by a 32-bit size so the registry yields it whole. */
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

    blob logo_blob, "tivrel_test4.tga"
    blob font_blob, "fontjap2.tga"
    blob music_blob, "tivrel_theme.ogg"

    .section .note.GNU-stack, "", @progbits
