#pragma once

namespace sampleserver {

class SampleServer;

// The traffic news: "message/fetchNews" answers a page of the news list when asked with a "page" and
// the home page's advert carousel (the featured items with their banners) when asked without;
// "message/fetchNewsContentByID" answers an article with its HTML body. The articles' web pages are
// served under "/news/" and their pictures under "/pictures/".
void registerNewsHandlers(SampleServer& server);

}  // namespace sampleserver
