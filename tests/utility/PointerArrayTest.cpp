// Pointer arrays and arrays of owned interface references.
#include "framework/IUnknownArray.h"

#include <gtest/gtest.h>

namespace {

// An interface whose reference count the test reads.
struct Counted : IUnknown {
    // Starts at 1 for the test's own reference. Release never deletes, so the object can live on
    // the stack, and a count back at 1 means that the arrays have given up all of theirs.
    ULONG references = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
};

void* Tag(int n) {
    // The numbers become distinct pointer values that are compared but never followed. Tag(0)
    // would be null, which the arrays treat as an empty entry, so the tests count from 1.
    return reinterpret_cast<void*>(static_cast<intptr_t>(n));
}

TEST(PointerArray, GrowthFollowsTheGrowthStep) {
    // The first three arguments are the capacity, the count and the growth step. A ninth entry
    // exceeds 8, so one step of 8 is added.
    CArrayVoidP array(8, 0, 8, true);
    array.SetCount(8);
    EXPECT_EQ(array.GetCapacity(), 8u);
    array.SetCount(9);
    EXPECT_EQ(array.GetCapacity(), 16u);
    EXPECT_EQ(array.GetCount(), 9u);
    EXPECT_EQ(array.CountNonNull(), 0u);

    IUnknownArray interfaces;
    Counted object;
    for (unsigned long i = 0; i < 9; ++i) {
        object.AddRef();
        interfaces.ElementAt(i) = &object;
        EXPECT_EQ(interfaces.GetCapacity(), i < 8 ? 8u : 16u);
    }
    // Position 9 equals the count and so appends. That makes the count 10, and position 11 would
    // leave a gap, which is refused.
    EXPECT_TRUE(interfaces.InsertAt(9, nullptr));
    EXPECT_FALSE(interfaces.InsertAt(11, nullptr));
    EXPECT_EQ(interfaces.GetCount(), 10u);
}

TEST(PointerArray, GrowthStepOfZeroActsAsEight) {
    CArrayVoidP array(0, 5, 0, false);
    EXPECT_EQ(array.GetGrowBy(), 8u);
    EXPECT_EQ(array.GetCapacity(), 8u);
    EXPECT_EQ(array.GetCount(), 5u);
    array.Grow();
    EXPECT_EQ(array.GetCapacity(), 16u);
}

TEST(PointerArray, ShrinkingHalvesTheBufferOnlyBelowAQuarter) {
    struct Case {
        // A quarter of 64 is 16: counts of 15 and 10 halve the buffer to 32, while 16 itself
        // leaves it at 64. Even 10 brings only one halving.
        unsigned long newCount, capacity;
    } cases[] = {{10, 32}, {20, 64}, {16, 64}, {15, 32}};
    for (const Case& c : cases) {
        CArrayVoidP array(64, 40, 8, true);
        array.ElementAt(3) = Tag(3);
        array.Resize(c.newCount);
        EXPECT_EQ(array.GetCapacity(), c.capacity) << c.newCount;
        EXPECT_EQ(array.GetCount(), c.newCount);
        EXPECT_EQ(array[3], Tag(3));
    }
}

TEST(PointerArray, RemovingAndTrimming) {
    CArrayVoidP array(8, 0, 8, true);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(array.InsertAt(static_cast<unsigned long>(i), Tag(i + 1)));
    }
    // The range is cut at the end of the array, so entries 3 and 4 go and three stay. A range that
    // starts at the count removes nothing and reports false.
    EXPECT_TRUE(array.RemoveRange(3, 100, true));
    EXPECT_EQ(array.GetCount(), 3u);
    EXPECT_FALSE(array.RemoveRange(3, 3, true));
    EXPECT_TRUE(array.Remove(Tag(2)));
    EXPECT_FALSE(array.Remove(Tag(2)));
    EXPECT_EQ(array.IndexOf(Tag(3)), 1);
    EXPECT_EQ(array.IndexOf(Tag(9)), -1);

    CArrayVoidP nulls(8, 3, 8, true);
    EXPECT_EQ(nulls.TrimNullTail(), 0u);
    EXPECT_EQ(nulls.GetCount(), 0u);
    // The array is null, 1, null, null: the result is 1, the index of the last entry kept, while
    // the count becomes 2.
    CArrayVoidP tail(8, 4, 8, true);
    tail.ElementAt(1) = Tag(1);
    EXPECT_EQ(tail.TrimNullTail(), 1u);
    EXPECT_EQ(tail.GetCount(), 2u);
}

TEST(PointerArray, InsertingAndAppendingRanges) {
    CArrayVoidP target(2, 0, 2, false);
    CArrayVoidP source(8, 0, 8, false);
    for (int i = 0; i < 4; ++i) {
        source.InsertAt(static_cast<unsigned long>(i), Tag(10 + i));
    }
    target.InsertAt(0, Tag(1));
    target.InsertAt(1, Tag(2));
    // The end of the range is exclusive: 1 to 3 takes tags 11 and 12. The refused calls have a
    // position past the count, an empty range and an end beyond the four source entries, and must
    // leave the target as it was.
    EXPECT_TRUE(target.InsertFrom(1, source, 1, 3, false));
    EXPECT_FALSE(target.InsertFrom(9, source, 1, 3, false));
    EXPECT_FALSE(target.InsertFrom(0, source, 3, 3, false));
    EXPECT_FALSE(target.InsertFrom(0, source, 2, 9, false));
    ASSERT_EQ(target.GetCount(), 4u);
    EXPECT_EQ(target.GetCapacity(), 4u);
    void* expected[] = {Tag(1), Tag(11), Tag(12), Tag(2)};
    for (unsigned long i = 0; i < 4; ++i) {
        EXPECT_EQ(target[i], expected[i]);
    }
    target.Append(source);
    EXPECT_EQ(target.GetCount(), 8u);
    EXPECT_EQ(target[7], Tag(13));

    CArrayVoidP copy(8, 0, 8, false);
    copy.Append(target);
    EXPECT_TRUE(copy == target);
    copy.ElementAt(0) = Tag(5);
    EXPECT_FALSE(copy == target);
}

TEST(InterfaceArray, EntriesHoldTheirReferences) {
    Counted a, b;
    {
        InterfaceArray<IUnknown> array;
        for (IUnknown* p : {&a, &b, &a}) {
            // InsertAt takes over a reference without adding one, so the caller adds it first.
            p->AddRef();
            array.InsertAt(array.GetCount(), p);
        }
        EXPECT_EQ(array.GetAt(1), &b);
        EXPECT_EQ(a.references, 3u);

        IUnknownArray copy(array);
        EXPECT_EQ(a.references, 5u);
        EXPECT_EQ(b.references, 3u);

        bool found = false;
        // Both entries of a are released and set to null but keep their places, so the copy still
        // has three entries. The result counts the one that is left, b.
        EXPECT_EQ(copy.ReleaseAll(&a, &found), 1u);
        EXPECT_TRUE(found);
        EXPECT_EQ(a.references, 3u);
        EXPECT_EQ(copy.ReleaseAll(nullptr, nullptr), 1u);

        copy.RemoveAt(1);
        EXPECT_EQ(b.references, 2u);
        EXPECT_EQ(copy.GetCount(), 2u);

        IUnknownArray other;
        other.AppendAll(array);
        EXPECT_EQ(a.references, 5u);
        other.Truncate(1);
        EXPECT_EQ(a.references, 4u);
        EXPECT_EQ(b.references, 2u);

        IUnknownArray taken;
        // With true the entries are moved: the source is left with null and a's count stays at 4.
        // With false, below, the entry is copied and a gains a reference.
        EXPECT_TRUE(taken.InsertFrom(0, array, 0, 2, true));
        EXPECT_EQ(array[0], nullptr);
        EXPECT_EQ(a.references, 4u);
        EXPECT_TRUE(taken.InsertFrom(0, array, 2, 3, false));
        EXPECT_EQ(a.references, 5u);
    }
    EXPECT_EQ(a.references, 1u);
    EXPECT_EQ(b.references, 1u);
}

TEST(InterfaceArray, CuttingTheBufferReleasesTheEntriesBeyondIt) {
    Counted a;
    IUnknownArray array;
    for (int i = 0; i < 6; ++i) {
        a.AddRef();
        array.ElementAt(static_cast<unsigned long>(i)) = &a;
    }
    // Six entries and the test's own reference make 7; cutting to two entries releases four and
    // leaves 3.
    array.Realloc(2);
    EXPECT_EQ(array.GetCount(), 2u);
    EXPECT_EQ(a.references, 3u);
    array.Resize(0);
    EXPECT_EQ(a.references, 1u);
}

} // namespace
