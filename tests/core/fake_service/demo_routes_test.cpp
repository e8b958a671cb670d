// The demo service's sign-in, which takes only the demo password, and its pictures: every
// "/storage/" address the demo data names is served as a PNG, over real HTTP.

#include "fake_service/demo_routes.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <set>

#include "fake_service/question_bank_routes.h"

namespace {

using Json = nlohmann::ordered_json;

QString demoData() {
  // A relative __FILE__ is relative to the build folder, where the compiler ran.
  const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
  const QDir here = QFileInfo(build, QStringLiteral(__FILE__)).absoluteDir();
  return QDir::cleanPath(here.filePath(QStringLiteral("../../../tools/fake_service/data")));
}

struct DemoService {
  FakeService service;
  httplib::Client client{service.baseUrl()};
  DemoService() {
    service.serveDataFolder(demoData().toStdString());
    demo_routes::install(service, demoData().toStdString());
  }
};

TEST(DemoRoutes, OnlyTheDemoPasswordSignsTheDemoMemberIn) {
  struct Row {
    const char* username;
    const char* password;
    bool signedIn;
  };
  const Row rows[] = {{"ada", "demo1234", true},
                      {"ada@example.com", "demo1234", true},
                      {"ada", "wrong", false},
                      {"ada", "", false},
                      {"ada", "demo1234 ", false},
                      {"tola", "demo1234", false},
                      {"ada@example.com", "Demo1234", false}};
  DemoService demo;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.username) + " / " + row.password);
    const httplib::Params form{{"username", row.username}, {"password", row.password}};
    auto reply = demo.client.Post("/api/members/v2/login", form);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    const Json body = Json::parse(reply->body);
    EXPECT_EQ(body.at("status"), row.signedIn ? 1 : 0);
    if (row.signedIn) {
      EXPECT_EQ(body.at("data").at("user").at("username"), "ada");
    } else {
      EXPECT_EQ(body.at("message"), "Invalid login details");
    }
  }
}

TEST(DemoRoutes, EveryStorageAddressOfTheDemoDataIsServedAsAPng) {
  // The addresses the demo data names, and the pictures of the bank's questions.
  std::set<std::string> paths;
  const QRegularExpression storage(QStringLiteral("/storage/[A-Za-z0-9_./-]+\\.png"));
  QDirIterator files(demoData(), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto matches = storage.globalMatch(QString::fromUtf8(file.readAll()));
    while (matches.hasNext()) paths.insert(matches.next().captured().toStdString());
  }
  std::size_t pictures = 0;
  for (const Json& question :
       loadDemoQuestionBank((demoData() + QStringLiteral("/question_bank")).toStdString()).questions) {
    const std::string photo = question.value("photo", "");
    if (!photo.empty()) {
      paths.insert("/storage/classroom/" + photo);
      ++pictures;
    }
  }
  EXPECT_GE(pictures, 1u);
  // The placeholder of members without a photo.
  paths.insert("/storage/members/cache/40_0_no_image_placeholder.png");
  ASSERT_TRUE(paths.count("/storage/app/logo.png"));

  DemoService demo;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    auto reply = demo.client.Get(path);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(reply->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  }
  // Nothing outside the pictures' folder.
  for (const char* path : {"/storage/../GET/api/app/versions.json", "/storage/app/missing.png", "/storage/"}) {
    auto reply = demo.client.Get(path);
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->status, 200) << path;
  }
}

}  // namespace
