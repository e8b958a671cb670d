/*
 * Answers account requests from memory. The routes set up by install share one Members object,
 * whose public methods lock its mutex, read the form or multipart body, change the member list or
 * the token maps, and build a JSON reply. Signing up, asking for a new code or changing the
 * address hands out a code token; verify trades that token and the code for the member's bearer
 * token or, in a recovery, for a reset token that reset spends on a new password. The account
 * set-up's steps find their member by the bearer token in the Authorization header.
 */
#pragma once

// The demo service's members: sign-in, sign-up, the e-mail code, password recovery, a new code and
// a new address, with state kept for as long as the service runs. The demo code "123456" is the
// only code that verifies. Two members exist at start: "ada" (verified) and "tunde" (signed up but
// not verified), both with the password "demo1234".

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fake_service/route_helpers.h"
#include "support/fake_service.h"

namespace auth_routes {

using Json = nlohmann::ordered_json;

inline const std::string kLoginPath = "/api/members/v2/login";
inline const std::string kRegisterPath = "/api/members/v2/register";
// Ends in a slash because the rest of the path is the code itself:
// "/api/members/verify-otp/123456" gives "123456".
inline const std::string kVerifyPrefix = "/api/members/verify-otp/";
inline const std::string kResetRequestPath = "/api/members/request-password-reset";
inline const std::string kResetPath = "/api/members/reset-password";
inline const std::string kResendPath = "/api/members/v2/resend-code";
inline const std::string kUpdateEmailPath = "/api/members/v2/update-email";
inline const std::string kSetUsernamePath = "/api/members/v2/set-username";
inline const std::string kSetPersonalProfilePath = "/api/members/v2/set-personal-profile";
inline const std::string kSetProfileImagePath = "/api/members/v2/set-profile-image";
// Where a member's uploaded picture is served: this prefix, then the picture's name.
inline const std::string kMemberPicturePrefix = "/storage/members/member-";
inline const char kUsernameRequired[] = "The username field is required.";
inline const char kUsernameTaken[] = "The username has already been taken.";

inline const std::string kDemoCode = "123456";
inline const std::string kDemoPassword = "demo1234";
inline const std::string kRefusal = "Invalid login details";
inline const std::string kWrongCode = "The code is not correct";
// Also the answer for a token that is missing, unknown or already used; no clock is involved.
inline const std::string kExpiredCode = "This code has expired. Request a new one.";
inline const std::string kUnknownEmail = "We can't find a member with that e-mail address.";
// This text and the next go out in two ways: a sign-up sends them as 200 with status 0, a change
// of address as 422.
inline const std::string kEmailTaken = "The email has already been taken.";
inline const std::string kInvalidEmail = "The email must be a valid email address.";
inline const std::string kBadResetToken = "This password reset token is invalid.";
inline const std::string kPasswordMismatch = "The password confirmation does not match.";
inline const std::string kPasswordRequired = "The password field is required.";

// One value of an application/x-www-form-urlencoded body, decoded; none when absent.
inline std::optional<std::string> formValue(const std::string& body, const std::string& key) {
  // A plus is a space and %XX is one byte, so "a%40b+c" becomes "a@b c". A percent sign without
  // two hex digits after it stays as written, which also keeps std::stoi from throwing.
  auto decode = [](const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        out += ' ';
      } else if (text[i] == '%' && i + 2 < text.size()) {
        const std::string hex = text.substr(i + 1, 2);
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
          out += text[i];
          continue;
        }
        out += static_cast<char>(std::stoi(hex, nullptr, 16));
        // Passes the two digits; the loop's own step passes the percent sign.
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    // The pair is cut before it is decoded, so an encoded & or = (%26, %3D) inside a value can't
    // split it. The first pair with the key wins, and a key without = counts as present with an
    // empty value.
    if (decode(pair.substr(0, equals)) == key)
      return equals == std::string::npos ? std::string() : decode(pair.substr(equals + 1));
    start = end + 1;
  }
  return std::nullopt;
}

// The file's bytes as they are; none when it can't be opened, while an empty file gives an empty
// string.
inline std::optional<std::string> fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using route_helpers::lower;

// The text of the multipart field `name`; none when the request has no such part.
inline std::optional<std::string> partValue(const RecordedRequest& request, const std::string& name) {
  for (const RecordedPart& part : request.parts)
    if (part.name == name) return part.content;
  return std::nullopt;
}

// The members and the tokens handed out, shared by the handlers (which run on the service's thread).
class Members {
 public:
  // The constructor fills the fields from id to bearer by position, so their order must stay and a
  // new field belongs after bearer.
  struct Member {
    int id = 0;
    std::string firstName;
    std::string lastName;
    std::string username;  // empty until chosen
    std::string email;
    std::string password;
    bool verified = false;
    // Sent as the user's "token" and expected back in the Authorization header; after a sign-up it
    // is also a key in codes_.
    std::string bearer;
    // The account set-up's answers, kept once given.
    std::string phone;
    std::string phoneExt;
    std::string aboutMe;
    std::string gender;
    std::string hobbies;
    // Empty until a picture is uploaded, then a file name such as "member-71.png".
    std::string image;
    // The uploaded picture's bytes and type, served back under its name.
    std::string picture;
    std::string pictureType;
    // Whether the member has saved the personal profile: the profile then reads as saved.
    bool profileSaved = false;
  };

  // The demo members; the sign-in reply's template (member and customisation) is the data folder's
  // login file, whose member is "ada".
  explicit Members(const std::filesystem::path& data) {
    // The leading slash is dropped because an absolute path would replace the folder it is
    // appended to; the file is POST/api/members/v2/login.json under the data folder. Parsing runs
    // without exceptions, so a missing or broken file leaves the template null and the built-in
    // values stand.
    if (auto text = fileText(data / "POST" / (kLoginPath.substr(1) + ".json"))) {
      const Json parsed = Json::parse(*text, nullptr, false);
      if (parsed.is_object()) loginTemplate_ = parsed;
    }
    Member ada{70, "Ada", "Obi", "ada", "ada@example.com", kDemoPassword, true, "demo-token-ada"};
    // Taking the template's id and token lets userJson recognise ada by her id and byBearer accept
    // the token that the template shows. A key that is absent keeps the built-in value.
    if (loginTemplate_.contains("data") && loginTemplate_["data"].contains("user")) {
      const Json& user = loginTemplate_["data"]["user"];
      ada.id = user.value("id", ada.id);
      ada.bearer = user.value("token", ada.bearer);
    }
    members_.push_back(ada);
    members_.push_back({72, "Tunde", "Bello", "tunde", "tunde@example.com", kDemoPassword, false, "demo-token-tunde"});
  }

  FakeReply login(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string name = formValue(request.body, "username").value_or("");
    const std::string password = formValue(request.body, "password").value_or("");
    Member* member = nullptr;
    for (Member& candidate : members_) {
      // The empty name is ruled out first, because a member who has not chosen a username yet has
      // an empty one and would match it. A username must match exactly; an e-mail address is
      // compared through lower.
      if (!name.empty() && (name == candidate.username || lower(name) == lower(candidate.email))) member = &candidate;
    }
    if (!member || password != member->password) return refusal(kRefusal);
    // A copy, so that writing the member into the reply leaves the template as it was loaded.
    // Without a template, the indexing on the next line creates the "data" object.
    Json reply = loginTemplate_.is_object() ? loginTemplate_ : Json{{"status", 1}, {"message", "Login successful"}};
    reply["data"]["user"] = userJson(*member, true);
    return FakeReply::json(200, reply.dump());
  }

  // Checks everything before the member is added, so a refused sign-up stores nothing and uses up
  // no id.
  FakeReply registerMember(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    Member member;
    // Each value is written straight into the new member through its pointer. The first empty
    // field in this order ends the sign-up, for example with "The first_name field is required."
    for (auto [field, target] : {std::pair{"first_name", &member.firstName}, std::pair{"last_name", &member.lastName},
                                 std::pair{"email", &member.email}, std::pair{"password", &member.password}}) {
      *target = formValue(request.body, field).value_or("");
      if (target->empty()) return refusal(std::string("The ") + field + " field is required.");
    }
    if (member.email.find('@') == std::string::npos) return refusal(kInvalidEmail);
    if (findByEmail(member.email)) return refusal(kEmailTaken);
    while (findById(nextId_)) ++nextId_;
    // The loop above steps over ids in use: with ada at 70 and tunde at 72, the first sign-up gets
    // 71 and the second 73.
    member.id = nextId_++;
    member.bearer = "demo-token-" + std::to_string(member.id);
    members_.push_back(member);
    // Must run before the bearer is stored in codes_: the member is unverified, so userJson calls
    // freshCode, which drops the member's earlier verify codes and would take that entry too. In
    // this order both the otp_token and the bearer work with the code.
    Json user = userJson(member, true);
    // The code page of a sign-up checks the code against the member's token.
    codes_[member.bearer] = {member.id, Purpose::verify};
    return FakeReply::json(200, Json{{"status", 1},
                                     {"message", "Registration successful; check your e-mail for the code"},
                                     {"data", {{"user", user}}}}
                                    .dump());
  }

  // The token in the body says whose code is being checked and what for; the code is the end of
  // the path. The token is looked up first, so an unknown one is answered as expired whatever the
  // code is.
  FakeReply verify(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string code = request.path.substr(kVerifyPrefix.size());
    const std::string token = formValue(request.body, "token").value_or("");
    auto found = codes_.find(token);
    if (token.empty() || found == codes_.end()) return failure(400, kExpiredCode);
    // A wrong code leaves the entry in place, so the same token can be tried again.
    if (code != kDemoCode) return failure(400, kWrongCode);
    // Copied, because the erase below makes the iterator invalid while the entry is still needed.
    const Code entry = found->second;
    codes_.erase(found);
    Member* member = findById(entry.memberId);
    if (!member) return failure(400, kExpiredCode);
    std::string next;
    if (entry.purpose == Purpose::verify) {
      member->verified = true;
      // Clears the member's other verify tokens, such as the otp_token left over when a sign-up
      // was verified with its bearer.
      dropCodesOf(member->id, Purpose::verify);
      next = member->bearer;
    } else {
      // A recovery does not sign the member in: it gives a one-time token that only reset accepts.
      next = "demo-reset-" + std::to_string(++serial_);
      resetTokens_[next] = member->id;
    }
    return FakeReply::json(200, Json{{"status", 1}, {"message", "Code verified"}, {"data", next}}.dump());
  }

  // First step of a recovery: the token returned here goes to verify with the code, and verify's
  // answer goes to reset. An empty address counts as unknown and gives 404.
  FakeReply requestReset(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    Member* member = findByEmail(formValue(request.body, "email").value_or(""));
    if (!member) return failure(404, kUnknownEmail);
    const std::string token = "demo-recovery-" + std::to_string(++serial_);
    codes_[token] = {member->id, Purpose::reset};
    return FakeReply::json(200,
                           Json{{"status", 1}, {"message", "A code was sent to your e-mail"}, {"data", token}}.dump());
  }

  // Last step of a recovery. The token is erased only after the password is stored, so an empty or
  // mismatched password can be corrected and sent again with the same token.
  FakeReply reset(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    auto found = resetTokens_.find(formValue(request.body, "token").value_or(""));
    if (found == resetTokens_.end()) return failure(400, kBadResetToken);
    const std::string password = formValue(request.body, "password").value_or("");
    if (password.empty()) return failure(422, kPasswordRequired);
    if (password != formValue(request.body, "password_confirmation").value_or(""))
      return failure(422, kPasswordMismatch);
    if (Member* member = findById(found->second)) member->password = password;
    resetTokens_.erase(found);
    return FakeReply::json(200, Json{{"status", 1}, {"message", "Password reset"}}.dump());
  }

  // Replaces the member's verify tokens, including the bearer entry a sign-up left in codes_, so
  // only the token in this reply can be verified afterwards.
  FakeReply resend(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    Member* member = byBearer(request);
    if (!member) return failure(401, "Unauthenticated.");
    // The double braces make "data" an object; with a single pair the JSON library would read a
    // two-element array.
    return FakeReply::json(
        200, Json{{"status", 1}, {"message", "A new code was sent"}, {"data", {{"token", freshCode(*member)}}}}.dump());
  }

  // The account set-up's steps keep what they set, so a member walks them once and later sign-ins
  // lead straight on.
  FakeReply setUsername(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    Member* member = byBearer(request);
    if (!member) return failure(401, "Unauthenticated.");
    const std::string name = formValue(request.body, "username").value_or("");
    // Checked before the comparison below, where an empty name would equal that of a member who
    // has not chosen one. The member's own record is skipped there, so saving the same name again,
    // or changing only its case, is accepted.
    if (name.empty()) return failure(422, kUsernameRequired);
    for (const Member& other : members_)
      if (other.id != member->id && lower(other.username) == lower(name)) return failure(422, kUsernameTaken);
    member->username = name;
    return memberReply(*member, "Username saved");
  }

  FakeReply setPersonalProfile(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    Member* member = byBearer(request);
    if (!member) return failure(401, "Unauthenticated.");
    // A field missing from the request keeps its earlier value, while one sent empty clears it.
    for (auto [field, target] : {std::pair{"about_me", &member->aboutMe}, std::pair{"gender", &member->gender},
                                 std::pair{"hobbies", &member->hobbies}, std::pair{"phone", &member->phone},
                                 std::pair{"phone_ext", &member->phoneExt}})
      *target = partValue(request, field).value_or(*target);
    member->profileSaved = true;
    return memberReply(*member, "Profile saved");
  }

  FakeReply setProfileImage(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    Member* member = byBearer(request);
    if (!member) return failure(401, "Unauthenticated.");
    const RecordedPart* picture = nullptr;
    // Takes the first part that carries a file name, whatever its field is called.
    for (const RecordedPart& part : request.parts)
      if (!picture && !part.fileName.empty()) picture = &part;
    if (!picture) return failure(422, "The image field is required.");
    // The name has to fit the path that picture compares: member 71 gets "member-71.png", served
    // at "/storage/members/member-71.png". It ends in .png whatever was uploaded; the type kept
    // below is what the reply declares.
    member->image = "member-" + std::to_string(member->id) + ".png";
    member->picture = picture->content;
    member->pictureType = picture->contentType.empty() ? "image/png" : picture->contentType;
    return memberReply(*member, "Profile image saved");
  }

  // What the member with that id saved of the personal profile, written over the service's record
  // of the member (`user`, and its "member" part), as the real service answers after a save.
  void showSaved(Json& user, long long id) {
    std::lock_guard lock(mutex_);
    const Member* member = findById(static_cast<int>(id));
    if (!member || !member->profileSaved || !user.is_object()) return;
    // The "member" part is asked for with contains first, because indexing an absent key would add
    // it as null; the null pointer that stands for no such part is skipped. An empty about_me is
    // written too, while an empty gender or hobbies leaves the record's own value.
    for (Json* record : {&user, user.contains("member") && user["member"].is_object() ? &user["member"] : nullptr}) {
      if (!record) continue;
      (*record)["about_me"] = member->aboutMe;
      if (!member->gender.empty()) (*record)["gender"] = member->gender;
      if (!member->hobbies.empty()) (*record)["hobbies"] = member->hobbies;
    }
  }

  // A member who signed up here, in the profile bundle's record: the member's own names and
  // address, and no member part ("member": null) until the personal profile is saved, as the
  // service answers for a new account. False for anyone else.
  bool describeNew(Json& user, long long id) {
    std::lock_guard lock(mutex_);
    const Member* member = findById(static_cast<int>(id));
    // Returning here leaves the record untouched, so the caller can go on with it as it is for the
    // two demo members and for unknown ids.
    if (!member || id == 70 || id == 72 || !user.is_object()) return false;
    user["first_name"] = member->firstName;
    user["last_name"] = member->lastName;
    user["display_name"] = member->firstName + " " + member->lastName;
    user["username"] = member->username.empty() ? Json(nullptr) : Json(member->username);
    user["email"] = member->email;
    // Once the profile is saved the record's own "member" part stays, and showSaved can write the
    // answers into it.
    if (!member->profileSaved) user["member"] = nullptr;
    return true;
  }

  // The picture a member uploaded, at kMemberPicturePrefix + "<id>.png".
  FakeReply picture(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    for (const Member& member : members_) {
      // The whole path is compared, so "member-7" does not match "member-71.png", and a member
      // without an upload is passed over.
      if (!member.picture.empty() && request.path == kMemberPicturePrefix + std::to_string(member.id) + ".png")
        return FakeReply::text(200, member.picture, member.pictureType);
    }
    return FakeReply::text(404, "", "text/plain");
  }

  // The address changes at once, before the code is entered, and the member's verified flag stays
  // as it was.
  FakeReply updateEmail(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    Member* member = byBearer(request);
    if (!member) return failure(401, "Unauthenticated.");
    const std::string email = formValue(request.body, "email").value_or("");
    if (email.find('@') == std::string::npos || email.find(' ') != std::string::npos)
      return failure(422, kInvalidEmail);
    // Finding the member's own record is no clash, so the current address can be sent again to get
    // a new code.
    if (Member* other = findByEmail(email); other && other->id != member->id) return failure(422, kEmailTaken);
    member->email = email;
    return FakeReply::json(200, Json{{"status", 1},
                                     {"message", "A code was sent to the new address"},
                                     {"data", {{"token", freshCode(*member)}}}}
                                    .dump());
  }

 private:
  // Decides what verify gives for a token: verify marks the member as verified and returns the
  // bearer, reset returns a password reset token.
  enum class Purpose { verify, reset };
  struct Code {
    int memberId = 0;
    Purpose purpose = Purpose::verify;
  };

  // A refusal within a successful call: HTTP 200 with status 0 and null data, so a caller has to
  // read the body. Sign-in and sign-up use it; the other steps answer through failure.
  static FakeReply refusal(const std::string& message) {
    return FakeReply::json(200, Json{{"status", 0}, {"message", message}, {"data", nullptr}}.dump());
  }
  // An HTTP error whose body holds just the message, without the "status" and "data" keys.
  static FakeReply failure(int status, const std::string& message) {
    return FakeReply::json(status, Json{{"message", message}}.dump());
  }

  // Asks for no code: for an unverified member a new one would replace the token the member may be
  // about to use.
  FakeReply memberReply(const Member& member, const std::string& message) {
    return FakeReply::json(
        200, Json{{"status", 1}, {"message", message}, {"data", {{"user", userJson(member, false)}}}}.dump());
  }

  // This and the other private helpers take no lock and expect the caller to hold mutex_. The
  // pointer leads into members_, so it must not be kept past the lock or a push_back, which may
  // move the members.
  Member* findById(int id) {
    for (Member& member : members_)
      if (member.id == id) return &member;
    return nullptr;
  }
  Member* findByEmail(const std::string& email) {
    // An empty address finds nobody, even if a member's own address were empty.
    if (email.empty()) return nullptr;
    for (Member& member : members_)
      if (lower(member.email) == lower(email)) return &member;
    return nullptr;
  }
  // The member whose token follows "Bearer " (7 characters) in the Authorization header; null when
  // the header is absent, has another scheme or carries an empty or unknown token.
  Member* byBearer(const RecordedRequest& request) {
    const std::string authorization = request.header("Authorization").value_or("");
    if (authorization.rfind("Bearer ", 0) != 0) return nullptr;
    const std::string bearer = authorization.substr(7);
    for (Member& member : members_)
      if (!bearer.empty() && member.bearer == bearer) return &member;
    return nullptr;
  }
  void dropCodesOf(int memberId, Purpose purpose) {
    // Both conditions matter: a member's recovery tokens stay valid when a new sign-up code is
    // made.
    std::erase_if(codes_, [&](const auto& entry) {
      return entry.second.memberId == memberId && entry.second.purpose == purpose;
    });
  }
  // A new e-mail code for the member; the earlier ones no longer count.
  std::string freshCode(const Member& member) {
    // Has to come before the new entry is stored, or it would drop that one as well. The first
    // token made for member 72 in a new service is "demo-otp-72-1".
    dropCodesOf(member.id, Purpose::verify);
    const std::string token = "demo-otp-" + std::to_string(member.id) + "-" + std::to_string(++serial_);
    codes_[token] = {member.id, Purpose::verify};
    return token;
  }
  // The member as the service sends it; a sign-in of an unverified member carries a new code token.
  Json userJson(const Member& member, bool withCode) {
    Json user;
    // True for the member the login file describes, whose reply then keeps the file's further
    // keys. A template without an id counts as 0, which no member made here is given.
    const bool templated = loginTemplate_.contains("data") && loginTemplate_["data"].contains("user") &&
                           loginTemplate_["data"]["user"].value("id", 0) == member.id;
    if (templated) {
      user = loginTemplate_["data"]["user"];
    } else {
      user = Json{{"id", member.id},
                  {"user_id", member.id},
                  {"first_name", member.firstName},
                  {"last_name", member.lastName},
                  {"display_name", member.firstName + " " + member.lastName},
                  {"username", member.username.empty() ? Json() : Json(member.username)},
                  {"email", member.email},
                  {"image", member.image},
                  {"token", member.bearer},
                  {"phone", member.phone.empty() ? Json() : Json(member.phone)},
                  {"phone_ext", member.phoneExt.empty() ? Json() : Json(member.phoneExt)},
                  {"email_verified_at", member.verified ? Json("2026-12-01 09:00:00") : Json()},
                  {"strategy", "email"}};
    }
    // Written for both cases, since updateEmail may have changed the address that the template
    // still holds.
    user["email"] = member.email;
    // This changes state: making the code drops the member's earlier verify tokens, so withCode is
    // for replies that are meant to start a new check.
    if (withCode && !member.verified) user["otp_token"] = freshCode(member);
    return user;
  }

  // Guards the fields below. It is not recursive, so a public method that holds it must not call
  // another public one.
  std::mutex mutex_;
  // Null without a usable login file; set in the constructor and only read afterwards.
  Json loginTemplate_;
  std::vector<Member> members_;
  // Code tokens waiting for verify, by token: "demo-otp-" and "demo-recovery-" ones, and a new
  // member's bearer. An entry goes when it is used or when a newer verify code replaces it.
  std::map<std::string, Code> codes_;
  // Tokens given by verify in a recovery, each with the id of the member whose password it may
  // set.
  std::map<std::string, int> resetTokens_;
  int nextId_ = 71;
  // One counter for code, recovery and reset tokens, raised before each use, so no two of them are
  // the same within a run.
  int serial_ = 0;
};

// Installs the member routes on `service`; the state lives as long as the routes. Answers the
// members, for the routes that serve a member's profile.
inline std::shared_ptr<Members> install(FakeService& service, const std::filesystem::path& data) {
  // Each handler holds its own shared pointer, so the members outlive this call even if the caller
  // drops the one returned.
  auto members = std::make_shared<Members>(data);
  service.handle("POST", kLoginPath, [members](const RecordedRequest& r) { return members->login(r); });
  service.handle("POST", kRegisterPath, [members](const RecordedRequest& r) { return members->registerMember(r); });
  // Matched by prefix because the code is part of the path; the picture route below does the same
  // for the member's id.
  service.handlePrefix("POST", kVerifyPrefix, [members](const RecordedRequest& r) { return members->verify(r); });
  service.handle("POST", kResetRequestPath, [members](const RecordedRequest& r) { return members->requestReset(r); });
  service.handle("POST", kResetPath, [members](const RecordedRequest& r) { return members->reset(r); });
  service.handle("POST", kResendPath, [members](const RecordedRequest& r) { return members->resend(r); });
  service.handle("POST", kUpdateEmailPath, [members](const RecordedRequest& r) { return members->updateEmail(r); });
  service.handle("POST", kSetUsernamePath, [members](const RecordedRequest& r) { return members->setUsername(r); });
  service.handle("POST", kSetPersonalProfilePath,
                 [members](const RecordedRequest& r) { return members->setPersonalProfile(r); });
  service.handle("POST", kSetProfileImagePath,
                 [members](const RecordedRequest& r) { return members->setProfileImage(r); });
  service.handlePrefix("GET", kMemberPicturePrefix,
                       [members](const RecordedRequest& r) { return members->picture(r); });
  return members;
}

}  // namespace auth_routes
