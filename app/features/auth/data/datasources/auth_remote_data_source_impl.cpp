/*
 * Carries out the authentication calls against the service. A method builds a form or multipart
 * request, picks a CallPolicy that decides how failures are worded, and hands both to remoteCall
 * with a small reader that turns the reply into a model, a text or a flag. The two calls that
 * upload a picture go through postMultipart, which prepares the parts first. Password recovery
 * runs in order: resetPasswordRequest returns the token that verifyOtp needs beside the code, and
 * verifyOtp returns the token for resetPassword. Arguments are taken by value because these
 * coroutines can suspend after the caller's own variables are gone.
 */
#include "features/auth/data/datasources/auth_remote_data_source_impl.h"

#include <stdexcept>

#include "core/apis/apis.h"
#include "core/apis/service_address.h"
#include "core/common/model/app_data_model.h"
#include "core/network/picture_part.h"
#include "core/network/remote_call.h"
#include "core/utils/text_utils.h"

namespace {

// What a socket failure and any other error become, per call. The service's own refusals always
// keep their message, and every failure ends with a message a page can show.
// "No internet connection", else "An unexpected error occurred".
CallPolicy offlineOrAnUnexpectedError(CallPolicy policy) {
  // The flag says whether the error's description is appended; false keeps the bare sentence. The
  // policy's handling of socket failures is left as it came, which is where the offline message
  // comes from.
  return policy.failWith(CatchAll::anUnexpectedErrorOccurred(false));
}
// "No internet connection", else "Unexpected Error".
CallPolicy offlineOrUnexpectedError(CallPolicy policy) { return policy.failWith(CatchAll::unexpectedError()); }
// "An unexpected error occurred " and the error's description, a socket failure included.
CallPolicy unexpectedErrorDescribed(CallPolicy policy) {
  // Passing no text for socket failures removes their separate message, so they fall to the
  // catch-all and are described like other errors.
  return policy.failWith(CatchAll::anUnexpectedErrorOccurred(true)).socketFailuresAs(std::nullopt);
}
// "An unexpected error occurred", a socket failure included.
CallPolicy unexpectedErrorOnly(CallPolicy policy) {
  return policy.failWith(CatchAll::anUnexpectedErrorOccurred(false)).socketFailuresAs(std::nullopt);
}

// The two starting points for calls judged by their HTTP status. The member one is for a signed-in
// student, the public one for steps that also work without a session, such as recovering a
// password. Sign-in, sign-up and updatePassword build their policies themselves because they also
// use the envelope check.
CallPolicy memberHttp() { return CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError); }
CallPolicy publicHttp() { return CallPolicy::publicCall().httpStatus(HttpFailureText::HandleHttpError); }

// The fields are moved into the request, so a caller passes a list it no longer needs.
HttpRequest postForm(const QString& path, QList<FormField> fields) {
  HttpRequest request = HttpRequest::post(ServiceAddress::api(path));
  request.body = std::move(fields);
  return request;
}

// The value travels as UTF-8, so names and free text keep their accents and other non-ASCII
// letters.
MultipartPart textPart(const QString& name, const QString& value) {
  return MultipartPart{name, value.toUtf8(), std::nullopt, QByteArray()};
}

// Expects the member as an object under "user" inside the reply's data. The calls that return a
// changed profile share this reader, so a change here affects sign-up and the profile steps
// together.
UserModel replyUser(const RemoteReply& reply) {
  return UserModel::fromJson(json::required<json::Object>(reply.data(), "user"));
}

// Here "data" is itself the text, whereas replyToken looks for "token" inside a data object.
// Swapping the two readers would ask for the wrong shape.
QString replyText(const RemoteReply& reply) { return json::required<QString>(reply.json, "data"); }

QString replyToken(const RemoteReply& reply) { return json::required<QString>(reply.data(), "token"); }

// Ignores the body and reports success just by being reached, so the policy given to remoteCall
// has to turn a refusal into a failure beforehand.
bool accepted(const RemoteReply&) { return true; }

// Sends a multipart body whose parts are built first, then the picture as the file part "image"
// when there is one; an error while building them (a picture refused or not read) leaves the call
// the way the call's own errors do.
QCoro::Task<UserModel> postMultipart(QString path, std::function<QList<MultipartPart>()> buildParts,
                                     std::optional<QString> image, CallPolicy policy) {
  // Parts and error live outside the try block because both are needed after it: the parts to
  // build the request, the error to be translated.
  QList<MultipartPart> parts;
  std::exception_ptr error;
  try {
    parts = buildParts();
    // The picture is appended after the text parts. Without an image this step is skipped and the
    // form is sent with its text alone.
    if (image) {
      QString name = QStringLiteral("image");
      QString source = *image;
      MultipartPart picture = co_await picturePart(std::move(name), std::move(source));
      parts.push_back(std::move(picture));
    }
  } catch (...) {
    // The error is only stored here and is translated once the handler has ended.
    error = std::current_exception();
  }
  // The policy must still be whole at this point, so it is moved only in the final call. Throwing
  // here also means that nothing is sent when the picture could not be prepared.
  if (error) throw remote::translate(error, policy);
  HttpRequest request = HttpRequest::post(ServiceAddress::api(path));
  request.body = std::move(parts);
  co_return co_await remoteCall(std::move(request), std::move(policy), replyUser);
}

}  // namespace

QCoro::Task<LoginModel> AuthRemoteDataSourceImpl::loginUpWithUsernamePassword(QString username, QString password) {
  // AppData::source tells the service which kind of client is signing in; sign-up sends the same
  // value.
  HttpRequest request = postForm(QStringLiteral("/members/v2/login"), {{QStringLiteral("username"), username},
                                                                       {QStringLiteral("password"), password},
                                                                       {QStringLiteral("source"), AppData::source}});
  CallPolicy policy = offlineOrUnexpectedError(CallPolicy::publicCall().envelope());
  co_return co_await remoteCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    const Json& data = reply.data();
    // The user is required, while the customization starts out as none and is filled in below if
    // the reply brings one.
    LoginModel login{UserModel::fromJson(json::required<json::Object>(data, "user")), std::nullopt};
    const Json* custom = json::find(data, "custom_settings");
    // A missing "custom_settings" and an explicit null are treated alike: both leave
    // customSettings empty, and fromJson is never given a null.
    if (custom && !custom->is_null()) login.customSettings = AppCustomizationModel::fromJson(*custom);
    return login;
  });
}

QCoro::Task<UserModel> AuthRemoteDataSourceImpl::signUpWithEmail(QString firstName, QString lastName, QString email,
                                                                 QString password) {
  // The service answers a sign-up with the new member under "user", so the reader of the profile
  // steps serves here as well.
  HttpRequest request = postForm(QStringLiteral("/members/v2/register"), {{QStringLiteral("first_name"), firstName},
                                                                          {QStringLiteral("last_name"), lastName},
                                                                          {QStringLiteral("email"), email},
                                                                          {QStringLiteral("password"), password},
                                                                          {QStringLiteral("source"), AppData::source}});
  CallPolicy policy = offlineOrAnUnexpectedError(CallPolicy::publicCall().envelope());
  co_return co_await remoteCall(std::move(request), std::move(policy), replyUser);
}

QCoro::Task<UserModel> AuthRemoteDataSourceImpl::setUsername(QString username) {
  HttpRequest request = postForm(QStringLiteral("/members/v2/set-username"), {{QStringLiteral("username"), username}});
  // The only profile step whose failure text carries the error's description, even when the
  // connection is at fault.
  CallPolicy policy = unexpectedErrorDescribed(memberHttp());
  co_return co_await remoteCall(std::move(request), std::move(policy), replyUser);
}

QCoro::Task<UserModel> AuthRemoteDataSourceImpl::setPersonalProfile(SetPersonalProfileParams params) {
  // Taken before the fields move into their builder.
  std::optional<QString> image = params.image;
  // The builder owns the parameters, so it can run later inside postMultipart, where an error it
  // raises is translated with the call's policy. The phone loses one leading "0" on the way,
  // "0803" becoming "803", because the extension is sent as a field of its own.
  auto buildParts = [params = std::move(params)] {
    QList<MultipartPart> parts{
        textPart(QStringLiteral("about_me"), params.aboutMe),
        textPart(QStringLiteral("dob"), params.dob),
        textPart(QStringLiteral("phone"), formatPhoneNumber(params.phone)),
        textPart(QStringLiteral("phone_ext"), params.phoneExt),
        textPart(QStringLiteral("gender"), params.gender),
        textPart(QStringLiteral("relationship_status"), params.relationshipStatus),
        textPart(QStringLiteral("relationship_interest_id"), QString::number(params.relationshipInterestId)),
        textPart(QStringLiteral("interest"), params.interest),
        textPart(QStringLiteral("hobbies"), params.hobbies),
        textPart(QStringLiteral("username"), params.username),
        textPart(QStringLiteral("first_name"), params.firstName),
        textPart(QStringLiteral("last_name"), params.lastName),
        textPart(QStringLiteral("email"), params.email),
        textPart(QStringLiteral("dept"), params.dept),
        textPart(QStringLiteral("institution_id"), QString::number(params.institutionId)),
    };
    // A status id of 0 means none: the field is left out.
    if (params.schoolingStatusId != 0) {
      parts.push_back(textPart(QStringLiteral("schooling_status_id"), QString::number(params.schoolingStatusId)));
    }
    // A multipart field holds text, so the flag is spelled out as a word.
    parts.push_back(
        textPart(QStringLiteral("enable_zrv"), params.enableZrv ? QStringLiteral("true") : QStringLiteral("false")));
    return parts;
  };
  QString path = QStringLiteral("/members/v2/set-personal-profile");
  // std::function copies what it holds when it is itself copied, so whatever the builder captures
  // must be copyable.
  std::function<QList<MultipartPart>()> build = std::move(buildParts);
  CallPolicy policy = offlineOrAnUnexpectedError(memberHttp());
  co_return co_await postMultipart(std::move(path), std::move(build), std::move(image), std::move(policy));
}

QCoro::Task<UserModel> AuthRemoteDataSourceImpl::setContactProfile(QString phone, QString phoneExt) {
  // The phone is shortened here just as in setPersonalProfile, so both steps send the number in
  // the same form.
  HttpRequest request =
      postForm(QStringLiteral("/members/v2/set-contact-profile"),
               {{QStringLiteral("phone"), formatPhoneNumber(phone)}, {QStringLiteral("phone_ext"), phoneExt}});
  CallPolicy policy = unexpectedErrorOnly(memberHttp());
  co_return co_await remoteCall(std::move(request), std::move(policy), replyUser);
}

QCoro::Task<UserModel> AuthRemoteDataSourceImpl::setSchoolingProfile(QString dept, qint64 institutionId,
                                                                     qint64 schoolingStatusId) {
  // Unlike setPersonalProfile, this step sends a schooling status of 0 as "0" instead of leaving
  // the field out.
  HttpRequest request = postForm(QStringLiteral("/members/v2/set-schooling-profile"),
                                 {{QStringLiteral("dept"), dept},
                                  {QStringLiteral("institution_id"), QString::number(institutionId)},
                                  {QStringLiteral("schooling_status_id"), QString::number(schoolingStatusId)}});
  CallPolicy policy = offlineOrAnUnexpectedError(memberHttp());
  co_return co_await remoteCall(std::move(request), std::move(policy), replyUser);
}

QCoro::Task<UserModel> AuthRemoteDataSourceImpl::setProfileImage(QString imagePath) {
  QString path = QStringLiteral("/members/v2/set-profile-image");
  // This upload has no text fields, so the builder returns an empty list and the picture becomes
  // the sole part.
  std::function<QList<MultipartPart>()> build = [] { return QList<MultipartPart>(); };
  // The optional is filled even for an empty path, so the picture step in postMultipart always
  // runs for this call.
  std::optional<QString> image = std::move(imagePath);
  CallPolicy policy = offlineOrUnexpectedError(memberHttp());
  co_return co_await postMultipart(std::move(path), std::move(build), std::move(image), std::move(policy));
}

QCoro::Task<QString> AuthRemoteDataSourceImpl::verifyOtp(QString code, QString token) {
  // The code goes into the address through Apis::verifyOtp, and only the token travels in the
  // body. The token must be the one issued with that code's request.
  HttpRequest request = HttpRequest::post(Apis::verifyOtp(code));
  request.body = QList<FormField>{{QStringLiteral("token"), token}};
  CallPolicy policy = offlineOrAnUnexpectedError(publicHttp());
  co_return co_await remoteCall(std::move(request), std::move(policy), replyText);
}

QCoro::Task<QString> AuthRemoteDataSourceImpl::resendCode() {
  // No fields are set: the request names neither address nor member, so the service has to know
  // the student from the member call itself.
  HttpRequest request = HttpRequest::post(ServiceAddress::api(QStringLiteral("/members/v2/resend-code")));
  CallPolicy policy = unexpectedErrorDescribed(memberHttp());
  co_return co_await remoteCall(std::move(request), std::move(policy), replyToken);
}

QCoro::Task<QString> AuthRemoteDataSourceImpl::updateEmail(QString email) {
  HttpRequest request = postForm(QStringLiteral("/members/v2/update-email"), {{QStringLiteral("email"), email}});
  // The token read from this reply belongs to the new address and takes the place of the one from
  // an earlier code.
  CallPolicy policy = unexpectedErrorDescribed(memberHttp());
  co_return co_await remoteCall(std::move(request), std::move(policy), replyToken);
}

QCoro::Task<bool> AuthRemoteDataSourceImpl::updatePassword(QString oldPassword, QString password,
                                                           QString passwordConfirmation) {
  // The old password comes first among the parameters but last among the fields. All three are
  // plain strings, so the compiler will not notice if they are swapped.
  HttpRequest request = postForm(QStringLiteral("/members/update_password"),
                                 {{QStringLiteral("password"), password},
                                  {QStringLiteral("password_confirmation"), passwordConfirmation},
                                  {QStringLiteral("old_password"), oldPassword}});
  // Only a success is a success: a refusal without "status" (HTTP 401 "Unauthenticated.") fails
  // with its message too.
  CallPolicy policy = unexpectedErrorOnly(CallPolicy::member().envelope().httpStatus(HttpFailureText::HandleHttpError));
  co_return co_await remoteCall(std::move(request), std::move(policy), accepted);
}

QCoro::Task<QString> AuthRemoteDataSourceImpl::resetPasswordRequest(QString email) {
  // The service takes "mobile" here, unlike the "desktop" of sign-in and sign-up.
  HttpRequest request =
      postForm(QStringLiteral("/members/request-password-reset"),
               {{QStringLiteral("email"), email}, {QStringLiteral("source"), QStringLiteral("mobile")}});
  // A public policy, since a student who has forgotten the password cannot be signed in.
  CallPolicy policy = offlineOrAnUnexpectedError(publicHttp());
  co_return co_await remoteCall(std::move(request), std::move(policy), replyText);
}

QCoro::Task<bool> AuthRemoteDataSourceImpl::resetPassword(QString password, QString passwordConfirmation,
                                                          QString token) {
  // The token stands in for the old password here, which is why this call is public while
  // updatePassword is a member call.
  HttpRequest request = postForm(QStringLiteral("/members/reset-password"),
                                 {{QStringLiteral("password"), password},
                                  {QStringLiteral("password_confirmation"), passwordConfirmation},
                                  {QStringLiteral("token"), token}});
  CallPolicy policy = offlineOrAnUnexpectedError(publicHttp());
  co_return co_await remoteCall(std::move(request), std::move(policy), accepted);
}
