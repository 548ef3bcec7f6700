// The texture cache's bound: what it keeps, what it lets go, and that it lets go properly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/frontend/lru_cache.h"

namespace tr {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct CacheTest : ::testing::Test {
  std::vector<int> released;
  LruCache<int> cache{100, [this](int& v) { released.push_back(v); }};

  // Each step in a frame of its own, so nothing is held for the frame in progress.
  void insert(const std::string& key, int value, size_t bytes) {
    cache.beginFrame();
    cache.insert(key, value, bytes);
  }
  int* find(const std::string& key) {
    cache.beginFrame();
    return cache.find(key);
  }
};

TEST_F(CacheTest, StaysWithinItsBoundByLettingGoOfTheLeastRecentlyUsed) {
  insert("a", 1, 40);
  insert("b", 2, 40);
  ASSERT_NE(find("a"), nullptr);  // a is now more recent than b
  insert("c", 3, 40);             // 120 > 100: b goes
  EXPECT_THAT(released, ElementsAre(2));
  EXPECT_EQ(find("b"), nullptr);
  EXPECT_EQ(*find("a"), 1);
  EXPECT_EQ(*find("c"), 3);
  EXPECT_EQ(cache.bytes(), 80u);
  insert("d", 4, 90);  // c was used in the frame before: it stays until the frame ends
  EXPECT_THAT(released, ElementsAre(2, 1));
  cache.endFrame();  // only d fits
  EXPECT_THAT(released, ElementsAre(2, 1, 3));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_LE(cache.bytes(), cache.bound());
}

TEST_F(CacheTest, KeepsWhatTheCurrentFrameUsesEvenOverTheBound) {
  insert("old", 1, 50);
  cache.beginFrame();  // a frame that does not draw it
  cache.beginFrame();
  cache.insert("a", 2, 40);
  cache.insert("b", 3, 40);  // 130: the old one goes, a stays for this frame
  EXPECT_THAT(released, ElementsAre(1));
  cache.insert("huge", 4, 500);  // a frame that needs more than the bound gets it
  EXPECT_THAT(released, ElementsAre(1));
  EXPECT_EQ(cache.bytes(), 580u);
  cache.endFrame();
  EXPECT_THAT(released, ElementsAre(1)) << "all of it was used in this frame";
  cache.beginFrame();
  ASSERT_NE(cache.find("b"), nullptr);
  cache.endFrame();  // the next frame needs only b: the rest goes
  EXPECT_THAT(released, ElementsAre(1, 2, 4));
  EXPECT_EQ(cache.bytes(), 40u);
}

TEST_F(CacheTest, ANewValueDoesNotPushOutWhatTheFrameBeforeUsed) {
  // A frame draws a, b, c; the next one draws a new picture first and then b and c again.
  cache.beginFrame();
  cache.insert("a", 1, 30);
  cache.insert("b", 2, 30);
  cache.insert("c", 3, 30);
  cache.endFrame();
  cache.beginFrame();
  cache.insert("new", 4, 30);  // 120: nothing goes yet, b and c are about to be drawn
  EXPECT_THAT(released, IsEmpty());
  ASSERT_NE(cache.find("b"), nullptr);
  ASSERT_NE(cache.find("c"), nullptr);
  cache.endFrame();  // a was not drawn again: it goes
  EXPECT_THAT(released, ElementsAre(1));
  EXPECT_EQ(cache.bytes(), 90u);
}

TEST_F(CacheTest, ReplacingAKeyReleasesTheOldValueAndItsBytes) {
  insert("a", 1, 30);
  insert("a", 2, 50);
  EXPECT_THAT(released, ElementsAre(1));
  EXPECT_EQ(cache.bytes(), 50u);
  EXPECT_EQ(*find("a"), 2);
}

TEST(LruCacheTest, ReleasesEverythingItStillHoldsWhenItGoes) {
  std::vector<int> released;
  {
    LruCache<int> cache(100, [&](int& v) { released.push_back(v); });
    cache.insert("a", 1, 10);
    cache.insert("b", 2, 10);
    EXPECT_THAT(released, IsEmpty());
  }
  EXPECT_THAT(released, ::testing::UnorderedElementsAre(1, 2));
}

}  // namespace
}  // namespace tr
