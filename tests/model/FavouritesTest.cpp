/*
 * Checks the favourite cameras: matching by id, removal, and refreshes that overlap with the
 * user's changes. The first two tests go through EtyModal and its shared list, which is reset
 * before each test. The other two drive a FavouriteList directly, where beginRefresh hands out a
 * token that completeRefresh or abandonRefresh must give back.
 */
#include "model/EtyModal.h"
#include "tests/support/AppTestFixture.h"

namespace {

class FavouritesTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
    }
    static std::shared_ptr<EtyCCTV> camera(std::optional<std::string> id) {
        auto c = std::make_shared<EtyCCTV>();
        c->cctvID = std::move(id);
        return c;
    }
};

TEST_F(FavouritesTest, EmptyUntilTheFirstAdditionAndAbsentIdsMatchNothing) {
    EXPECT_FALSE(EtyModal::checkIsNotEmptyInFavi());
    EXPECT_FALSE(EtyModal::checkIsInFavi(*camera("12")));
    EXPECT_EQ(EtyModal::findFaviVMS("1"), nullptr);
    EXPECT_FALSE(EtyModal::checkIsInFaviImgId("1"));

    // A camera without an id fills the list but can never be found, not even by another camera
    // without one.
    EtyModal::addFavicctv(camera(std::nullopt));
    EtyModal::addFavicctv(camera("12"));
    EXPECT_TRUE(EtyModal::checkIsNotEmptyInFavi());
    EXPECT_FALSE(EtyModal::checkIsInFavi(*camera(std::nullopt)));
    EXPECT_TRUE(EtyModal::checkIsInFavi(*camera("12")));
    // Ids are compared as texts, so 012 is not 12.
    EXPECT_FALSE(EtyModal::checkIsInFavi(*camera("012")));
}

TEST_F(FavouritesTest, RemovalTakesEveryPlaceOfTheFirstMatchingObjectOnly) {
    const auto same = camera("7");
    // Removal looks for the first object with the id, then takes out every place of that same
    // object, here both.
    EtyModal::addFavicctv(same);
    EtyModal::addFavicctv(same);
    EtyModal::removeFavicctv(*camera("7"));
    EXPECT_TRUE(EtyModal::sharedModal().faviCCTVList()->empty());

    const auto first = camera("8");
    const auto second = camera("8");
    EtyModal::addFavicctv(first);
    EtyModal::addFavicctv(second);
    // These are two objects sharing an id, so only the first goes and the id still counts as a
    // favourite.
    EtyModal::removeFavicctv(*camera("8"));
    EXPECT_EQ(*EtyModal::sharedModal().faviCCTVList(), EtyCCTVList{second});
    EXPECT_TRUE(EtyModal::checkIsInFavi(*camera("8")));

    EtyModal::removeFavicctv(*camera("not there"));
    EXPECT_EQ(EtyModal::sharedModal().faviCCTVList()->size(), 1u);
}

TEST_F(FavouritesTest, RefreshReplacesTheListButKeepsChangesAcceptedWhileItWasOut) {
    FavouriteList<EtyCCTV> favourites(&EtyCCTV::cctvID);
    favourites.add(camera("before"));
    const auto token = favourites.beginRefresh();
    const auto liked = camera("liked meanwhile");
    favourites.add(liked);
    favourites.remove(*camera("before"));
    const auto disliked = camera("disliked meanwhile");
    auto fromServer =
        std::make_shared<EtyCCTVList>(EtyCCTVList{camera("before"), disliked, camera("server")});
    favourites.beginRefresh();  // a second refresh is still out
    // Remembered for the first refresh too, though a second has begun and this camera was not in
    // the list yet.
    favourites.remove(*disliked);
    favourites.completeRefresh(token, fromServer);

    std::vector<std::string> ids;
    for (const auto& c : *favourites.list()) ids.push_back(*c->cctvID);
    // The answer held before, disliked and server. The two removed meanwhile are taken out, and
    // the one added meanwhile goes to the end.
    EXPECT_EQ(ids, (std::vector<std::string>{"server", "liked meanwhile"}));
}

TEST_F(FavouritesTest, AnOlderRefreshAnsweringLastIsIgnoredAndAFailedOneKeepsTheList) {
    FavouriteList<EtyCCTV> favourites(&EtyCCTV::cctvID);
    const auto older = favourites.beginRefresh();
    const auto newer = favourites.beginRefresh();
    favourites.completeRefresh(newer, std::make_shared<EtyCCTVList>(EtyCCTVList{camera("new")}));
    // This older answer is empty, so accepting it would clear the list.
    favourites.completeRefresh(older, std::make_shared<EtyCCTVList>());
    ASSERT_EQ(favourites.list()->size(), 1u);

    favourites.abandonRefresh(favourites.beginRefresh());
    EXPECT_TRUE(favourites.contains("new"));
    // An empty answer to the current refresh does clear the list, unlike the abandoned one above.
    favourites.completeRefresh(favourites.beginRefresh(), std::make_shared<EtyCCTVList>());
    EXPECT_TRUE(favourites.isEmpty());
}

}  // namespace
