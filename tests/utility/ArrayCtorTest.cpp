// The growable array of values.
#include "utility/ArrayCtor.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

TEST(ArrayCtor, GrowsToTheGrowthStepThenDoubles) {
    CArrayCtor<unsigned long, 1, 1> array;
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.GetCapacity(), 0u);
    EXPECT_EQ(array.GetGrowBy(), 8u);
    // Capacity after each Add: the 9th element doubles 8 to 16, and the 17th doubles 16 to 32.
    const unsigned long expected[] = {8, 8, 8, 8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32};
    for (unsigned long i = 0; i < std::size(expected); ++i) {
        array.Add(i * 3);
        EXPECT_EQ(array.GetCapacity(), expected[i]) << "after element " << i + 1;
    }
    for (unsigned long i = 0; i < array.GetCount(); ++i) {
        EXPECT_EQ(array[i], i * 3);
    }
}

// From an empty array the step of 20 exceeds twice the capacity and is used as it is. The 21st
// element then finds 20 full, and doubling to 40 wins over the step.
TEST(ArrayCtor, GrowthStepAboveTwiceTheCapacityIsTakenStraight) {
    CArrayCtor<unsigned long, 1, 1> array(20);
    array.Add(1);
    EXPECT_EQ(array.GetCapacity(), 20u);
    for (int i = 1; i < 21; ++i) {
        array.Add(i);
    }
    EXPECT_EQ(array.GetCapacity(), 40u);
}

// Doubling a capacity of 0 gives 0, so a step of zero needs a replacement for the first Add to get
// room.
TEST(ArrayCtor, GrowthStepOfZeroActsAsEight) {
    CArrayCtor<unsigned long, 1, 1> array(0);
    array.Add(7);
    EXPECT_EQ(array.GetCapacity(), 8u);
    EXPECT_EQ(array[0], 7u);
}

TEST(ArrayCtor, RemoveAllKeepsTheBuffer) {
    CArrayCtor<unsigned long, 1, 1> array;
    for (unsigned long i = 0; i < 16; ++i) {
        array.Add(i);
    }
    const unsigned long* buffer = array.GetData();
    array.RemoveAll();
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.GetCapacity(), 16u);
    for (unsigned long i = 0; i < 16; ++i) {
        // Refills exactly the 16 places kept, so the unchanged pointer shows that nothing was
        // reallocated.
        array.Add(100 + i);
    }
    EXPECT_EQ(array.GetData(), buffer);
    EXPECT_EQ(array[15], 115u);
}

TEST(ArrayCtor, ElementsWithOwnershipAreCopiedAndReleased) {
    auto shared = std::make_shared<int>(5);
    {
        CArrayCtor<std::shared_ptr<int>, 1, 1> array;
        for (int i = 0; i < 9; ++i) {
            array.Add(shared); // the ninth moves the first eight into a new buffer
        }
        // Nine copies and the local pointer make 10; a higher count would mean that the old
        // buffer's elements were not released.
        EXPECT_EQ(shared.use_count(), 10);
        array.Add(array[0]); // an element of the array itself, while the buffer is still large enough
        EXPECT_EQ(shared.use_count(), 11);
        array.RemoveAll();
        // RemoveAll destroys the elements at once, although the buffer stays.
        EXPECT_EQ(shared.use_count(), 1);
        array.Add(shared);
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(ArrayCtor, SizesThatDoNotFitAreRefused) {
    EXPECT_THROW(ZEL::CheckedCapacity(1ull << 32), std::bad_alloc);
    EXPECT_EQ(ZEL::CheckedCapacity(0xFFFFFFFFull), 0xFFFFFFFFul);
    // One element more than SIZE_MAX / 8 would make the byte count wrap to 0.
    EXPECT_THROW(ZEL::CheckedArrayBytes(SIZE_MAX / 8 + 1, 8), std::bad_alloc);
    EXPECT_EQ(ZEL::CheckedArrayBytes(SIZE_MAX / 8, 8), SIZE_MAX / 8 * 8);

    // An element so large that a count times its size wraps 64 bits.
    using Huge = std::array<char, (1ull << 36)>;
    CArrayCtor<Huge, 1, 1> array;
    // 2^30 elements of 2^36 bytes are 2^66 bytes, which wraps to 0 in 64 bits; unchecked, the
    // request would look tiny. The capacity must still be 0 after the refusal.
    EXPECT_THROW(array.Reallocate(1ul << 30), std::bad_alloc);
    EXPECT_EQ(array.GetCapacity(), 0u);
}

} // namespace
