/* A snapshot library whose kesh_open creates no design and returns null. It
   carries a snapshot identity (32 zero bytes), which the test seals its files with. */
__asm__(".pushsection .note.velta, \"a\", @note\n"
        ".balign 4\n"
        ".long 6, 32, 1\n"
        ".asciz \"velta\"\n"
        ".balign 4\n"
        ".fill 32, 1, 0\n"
        ".popsection\n");

__attribute__((visibility("default"))) void* kesh_open(void* const* setup) {
    (void)setup;
    return 0;
}
