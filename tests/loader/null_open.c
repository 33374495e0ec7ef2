/* A snapshot library whose kesh_open creates no design and returns null. */
__attribute__((visibility("default"))) void* kesh_open(void* const* setup) {
    (void)setup;
    return 0;
}
