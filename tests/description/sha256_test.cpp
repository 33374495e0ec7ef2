// SHA-256 as the snapshot identity uses it: the digests FIPS 180-4's
// examples give, however the input is split into pieces, and the same
// blocks from the portable rounds and from the processor's SHA extensions.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kernel/design/image_format.h"
#include "kernel/design/sha256.h"

namespace {

using namespace velta;

std::string text(const sha256::Digest& d) { return image_format::identity_text(d); }

struct Vector {
    const char* name;
    std::string message;
    const char* digest;
};

const std::vector<Vector>& vectors() {
    static const std::vector<Vector> v = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 448 bits: the padding no longer fits the block, a second follows.
        {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"896 bits",
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {"one million 'a'", std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    return v;
}

TEST(Sha256, GivesTheDigestsOfTheStandardsExamples) {
    for (const Vector& v : vectors()) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(text(sha256::digest(v.message.data(), v.message.size())), v.digest);
    }
}

// The hasher keeps a partial block between pieces: pieces of every size from
// one byte to more than two blocks, at every offset within a block, give
// the digest of the whole.
TEST(Sha256, GivesTheSameDigestForTheInputInPieces) {
    std::mt19937 rng(11);
    for (const Vector& v : vectors()) {
        SCOPED_TRACE(v.name);
        for (size_t largest : {1, 3, 63, 64, 65, 150}) {
            sha256::Hasher h;
            for (size_t at = 0; at < v.message.size();) {
                const size_t n = std::min(v.message.size() - at, 1 + rng() % largest);
                h.update(v.message.data() + at, n);
                at += n;
            }
            EXPECT_EQ(text(h.finish()), v.digest) << "pieces of up to " << largest << " bytes";
        }
    }
}

// Where the processor has the SHA extensions the blocks go through them:
// from any state, over runs of one to 40 blocks of random bytes, they must
// give what the portable rounds give.
TEST(Sha256, ExtensionsAndPortableRoundsAgree) {
#if defined(__i386__) || defined(__x86_64__)
    if (!sha256::detail::has_extensions()) GTEST_SKIP() << "this processor has no SHA extensions";
    std::mt19937 rng(5);
    std::vector<uint8_t> bytes(64 * 40);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    for (size_t blocks = 1; blocks <= 40; ++blocks) {
        uint32_t portable[8], extensions[8];
        for (int i = 0; i < 8; ++i) portable[i] = extensions[i] = static_cast<uint32_t>(rng());
        sha256::detail::blocks_portable(portable, bytes.data(), blocks);
        sha256::detail::blocks_extensions(extensions, bytes.data(), blocks);
        ASSERT_EQ(0, memcmp(portable, extensions, sizeof portable)) << blocks << " blocks";
    }
#else
    GTEST_SKIP() << "not an x86 processor";
#endif
}

// The identity is the digest of exactly the bytes docs/image-format.md
// lists, in that order: the two names with their zeros, then each body
// after its size as a little-endian word.
TEST(Sha256, SnapshotIdentityIsTheDigestOfTheNamesAndSizedBodies) {
    const std::vector<uint8_t> mem{1, 2, 3, 4, 5}, type{}, reloc(70, 0xA5);
    std::string input = std::string("ikern_small") + '\0' + "mA06321D5_topH" + '\0';
    for (const auto* b : {&mem, &type, &reloc}) {
        const uint32_t size = static_cast<uint32_t>(b->size());
        input.append(reinterpret_cast<const char*>(&size), 4);
        input.append(b->begin(), b->end());
    }
    EXPECT_EQ(image_format::snapshot_identity("ikern_small", "mA06321D5_topH", {mem.data(), mem.size()},
                                              {type.data(), type.size()}, {reloc.data(), reloc.size()}),
              sha256::digest(input.data(), input.size()));
}

}  // namespace
