#pragma once

namespace sampleserver {

class SampleServer;

// Plays the Weibo open API for the city traffic police's official account:
//   GET  /oauth2/authorize                 the login page, with an allow and a cancel button
//   GET  /oauth2/authorize/allow|deny      redirect to the app's redirect address with a code or an error
//   POST /oauth2/access_token              a code for a token (uid, expires_in)
//   GET  /2/statuses/user_timeline.json    the account's posts, newest first (count, max_id)
//   GET  /2/statuses/show.json             one post by id
//   GET  /2/search/suggestions/at_users.json   users whose names hold q
//   POST /2/statuses/update.json, /2/statuses/upload.json   a new post, without and with a picture
//   GET  /2/users/show.json                a user by uid or screen_name
// Every /2/ call needs a token this server issued and that has not expired; errors come as the open
// API writes them ({"error":..., "error_code":..., "request":...}).
void registerWeiboHandlers(SampleServer& server);

}  // namespace sampleserver
