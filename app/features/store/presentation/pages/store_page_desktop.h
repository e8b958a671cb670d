#pragma once

#include <QWidget>
#include <memory>

class HomePageFeedBloc;
class MaterialFeeds;
class QPushButton;
class StoreBoxCard;

// The store front inside the desktop frame: "Store", the WhatsApp group's card (a tap opens its
// details in a side sheet), and the home feed's post-UTME booklets and project materials, each
// with "View All". Every opening asks for a fresh feed, and for the catalogue unless it is loaded.
class StorePageDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardRowHeight = 200;

  explicit StorePageDesktop(QWidget* parent = nullptr);

  StoreBoxCard* whatsappCard() const { return card_; }
  MaterialFeeds* pastQuestions() const { return pastQuestions_; }
  MaterialFeeds* materials() const { return materials_; }
  QPushButton* pastQuestionsViewAll() const { return pastQuestionsAll_; }
  QPushButton* materialsViewAll() const { return materialsAll_; }

  // The WhatsApp group's details, in a side sheet on the surface colour.
  void openWhatsappDetails();

 private:
  void fetchFeed();
  void followFeed();

  std::shared_ptr<HomePageFeedBloc> feed_;
  StoreBoxCard* card_;
  MaterialFeeds* pastQuestions_;
  MaterialFeeds* materials_;
  QPushButton* pastQuestionsAll_;
  QPushButton* materialsAll_;
};
