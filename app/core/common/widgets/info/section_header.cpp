#include "core/common/widgets/info/section_header.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/common/widgets/info/info_label_styles.h"

SectionHeader::SectionHeader(QString title, QWidget* icon, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SectionHeader"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  if (icon) {
    icon->setParent(this);
    row->addWidget(icon, 0, Qt::AlignVCenter);
  }
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("title"));
  title_->setWordWrap(true);
  row->addWidget(title_, 1, Qt::AlignVCenter);
  kitFollowLook(this, [this] { restyle(); });
}

QString SectionHeader::title() const { return title_->text(); }

void SectionHeader::restyle() { info_label_styles::apply(title_, info_label_styles::title(this)); }
