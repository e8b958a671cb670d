// Renders formulas of the kind question banks hold into <build>/math_gallery/ (one PNG each and a
// contact sheet, gallery.png) for people to look at; each must typeset and have a size.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "core/common/widgets/math/math_formula.h"

namespace math_formula_gallery_test {

// A formula's place in this list, counted from 1, is both its PNG's name and its label on the
// contact sheet, so an entry added in the middle renumbers those after it. The strings are raw, so
// TeX backslashes stand as typed, and they are read as UTF-8, which the plain degree sign in one
// entry relies on.
const char* const kGallery[] = {
    // Arithmetic and algebra
    R"(\frac{1}{2} + \frac{1}{3} = \frac{5}{6})",
    R"(\frac{\frac{a}{b}}{\frac{c}{d}} = \frac{ad}{bc})",
    R"(x = \frac{-b \pm \sqrt{b^2 - 4ac}}{2a})",
    R"(\sqrt[3]{27} + \sqrt[n]{x^{n}} = 3 + x)",
    R"(\sqrt{\sqrt{\sqrt{x}}})",
    R"((a+b)^2 = a^2 + 2ab + b^2)",
    R"(a^{m} \times a^{n} = a^{m+n})",
    R"(2^{-3} = \frac{1}{2^3} = 0.125)",
    R"(x_1, x_2, \ldots, x_n)",
    R"(x_{i}^{2} + y_{j}^{3})",
    R"(\log_{2} 8 = 3)",
    R"(\log_a b = \frac{\log_c b}{\log_c a})",
    R"(\ln e^{x} = x)",
    R"(|x - 3| \leq 5)",
    R"(-5 < 2x + 1 \leq 7)",
    R"(x \neq 0, \; y \geq 2)",
    R"(\frac{3}{4} \div \frac{1}{2} = \frac{3}{4} \times 2)",
    R"(25\% \text{ of } \$40 = \$10)",
    R"(0.\dot{3} = \frac{1}{3})",
    R"(\binom{n}{r} = \frac{n!}{r!(n-r)!})",
    R"({}^{n}C_{r} = \dbinom{5}{2} = 10)",
    R"(f(x) = 3x^2 - 2x + 1,\quad f'(x) = 6x - 2)",
    R"(f^{-1}(x) = \frac{x-1}{3})",
    R"((f \circ g)(x) = f(g(x)))",
    R"(\boxed{x = 4})",
    // Geometry and trigonometry
    R"(\sin^2\theta + \cos^2\theta = 1)",
    R"(\tan\theta = \frac{\sin\theta}{\cos\theta})",
    R"(\angle ABC = 90^\circ)",
    R"(\triangle ABC \cong \triangle PQR)",
    R"(AB \parallel CD,\; AB \perp BC)",
    R"(\overline{AB} = 5\text{ cm})",
    R"(\vec{F} = m\vec{a})",
    R"(\hat{\imath} + \hat{\jmath},\ \bar{x},\ \tilde{y},\ \dot{x},\ \ddot{x})",
    R"(A = \pi r^2, \quad C = 2\pi r)",
    R"(\theta = 45\degree = 45°)",
    R"(\sec x = \frac{1}{\cos x},\ \csc x,\ \cot x)",
    R"(\overrightarrow{AB} + \overrightarrow{BC} = \overrightarrow{AC})",
    // Calculus
    R"(\lim_{x \to 0} \frac{\sin x}{x} = 1)",
    R"(\lim_{n \to \infty} \left(1 + \frac{1}{n}\right)^{n} = e)",
    R"(\frac{d}{dx}\left(x^n\right) = nx^{n-1})",
    R"(\frac{\partial f}{\partial x} + \nabla \cdot \vec{v})",
    R"(\int_{0}^{1} x^2 \, dx = \frac{1}{3})",
    R"(\int \frac{1}{x}\,dx = \ln|x| + C)",
    R"(\oint_C \vec{E} \cdot d\vec{l} = 0)",
    R"(\iint_D f(x,y)\,dA)",
    R"(\sum_{k=1}^{n} k = \frac{n(n+1)}{2})",
    R"(\prod_{i=1}^{n} i = n!)",
    R"(\sum_{n=0}^{\infty} \frac{x^n}{n!} = e^x)",
    R"(\max_{x \in [0,1]} f(x),\ \min\{a, b\})",
    // Matrices, systems, sets
    R"(\begin{pmatrix} 1 & 2 \\ 3 & 4 \end{pmatrix})",
    R"(\begin{bmatrix} a & b & c \\ d & e & f \\ g & h & i \end{bmatrix})",
    R"(\det\begin{vmatrix} a & b \\ c & d \end{vmatrix} = ad - bc)",
    R"(A^{-1} = \frac{1}{\det A}\begin{bmatrix} d & -b \\ -c & a \end{bmatrix})",
    R"(\begin{Bmatrix} x \\ y \end{Bmatrix},\ \begin{matrix} 1 & 0 \\ 0 & 1 \end{matrix})",
    R"(\left[\begin{array}{cc|c} 1 & 2 & 5 \\ 3 & 4 & 6 \end{array}\right])",
    R"(f(x) = \begin{cases} x^2 & \text{if } x \geq 0 \\ -x & \text{if } x < 0 \end{cases})",
    R"(\begin{aligned} 2x + 3y &= 7 \\ x - y &= 1 \end{aligned})",
    R"(A \cup B,\ A \cap B,\ A \subseteq B,\ x \notin \emptyset)",
    R"(\mathbb{N} \subset \mathbb{Z} \subset \mathbb{Q} \subset \mathbb{R})",
    R"(\{x \in \mathbb{R} : x > 0\} \neq \varnothing)",
    R"(\forall x \exists y,\ p \Rightarrow q,\ p \Leftrightarrow q)",
    R"(\therefore x = 2 \quad \because 2x = 4)",
    // Physics
    R"(v = u + at,\quad s = ut + \tfrac{1}{2}at^2)",
    R"(E = mc^2,\ E_k = \frac{1}{2}mv^2)",
    R"(F = G\frac{m_1 m_2}{r^2})",
    R"(\lambda = \frac{h}{p},\ \Delta E = h\nu)",
    R"(\rho = \frac{m}{V} = 1.2 \times 10^{3}\,\mathrm{kg\,m^{-3}})",
    R"(T = 2\pi\sqrt{\frac{l}{g}})",
    R"(\Omega,\ \mu\text{F},\ \varepsilon_0,\ \alpha \propto \beta)",
    R"(R_{\text{total}} = R_1 + R_2 + \cdots + R_n)",
    R"(\frac{1}{f} = \frac{1}{u} + \frac{1}{v})",
    R"(25\,^{\circ}\mathrm{C} \approx 298\,\mathrm{K})",
    // Chemistry
    R"(2H_2 + O_2 \rightarrow 2H_2O)",
    R"(N_2 + 3H_2 \rightleftharpoons 2NH_3)",
    R"(\mathrm{CaCO_3 \xrightarrow{\Delta} CaO + CO_2})",
    R"(\mathrm{Cu^{2+} + 2e^- \longrightarrow Cu})",
    R"(K_c = \frac{[\mathrm{NH_3}]^2}{[\mathrm{N_2}][\mathrm{H_2}]^3})",
    R"(\mathrm{pH} = -\log_{10}[\mathrm{H^+}])",
    // Tall delimiters and nesting
    R"(\left( \frac{\frac{a}{b}}{c} \right) \left[ \sum_{i=1}^{n} x_i \right])",
    R"(\left\{ \frac{1}{2}, \frac{3}{4} \right\} \left| \frac{x}{y} \right| \left\langle a \right\rangle)",
    R"(\left. \frac{dy}{dx} \right|_{x=0},\ \bigl( \Big[ \bigg\{ \Bigg( x)",
    R"(1 + \cfrac{1}{1 + \cfrac{1}{1 + x}})",
};

// The folder is found from the test program's own place, one level up, so the working directory
// doesn't matter. The application object has to exist before this is called.
QString galleryDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../math_gallery"); }

// The image is sized from the formula's own measures plus the margin on each side, rounded up so
// that a fraction of a pixel isn't cut off: a width of 40.2 with a margin of 6 gives 52.2, so 53
// pixels.
QImage render(const MathFormula& formula, qreal margin) {
  QImage image(QSize(int(std::ceil(formula.width() + 2 * margin)),
                     int(std::ceil(formula.ascent() + formula.descent() + 2 * margin))),
               QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The point handed to paint is the left end of the baseline, not the top corner, so the ascent
  // is added to put the formula's top at the margin.
  formula.paint(painter, QPointF(margin, margin + formula.ascent()));
  return image;
}

TEST(MathFormulaGallery, TypesetsAndRendersEachFormula) {
  // Saving an image doesn't create folders, so this has to come first; it also succeeds when the
  // folder is already there.
  ASSERT_TRUE(QDir().mkpath(galleryDir()));
  MathStyle style;
  style.pixelSize = 22;
  // The images are kept until the end because the sheet's size depends on all of their heights.
  std::vector<QImage> images;
  int index = 0;
  for (const char* tex : kGallery) {
    ++index;
    SCOPED_TRACE(tex);
    const auto formula = MathFormula::typeset(QString::fromUtf8(tex), style);
    // A formula that fails to typeset ends the test here, before the contact sheet is drawn. The
    // size checks below only record a failure and let the loop go on.
    ASSERT_TRUE(formula->ok()) << formula->error().toStdString();
    EXPECT_GT(formula->width(), 0);
    EXPECT_GT(formula->size().height(), 0);
    images.push_back(render(*formula, 6));
    // The number is padded to two digits, 01.png and so on, so that files sorted by name follow
    // the list.
    EXPECT_TRUE(images.back().save(galleryDir() + QStringLiteral("/%1.png").arg(index, 2, 10, QLatin1Char('0'))));
  }

  // Contact sheet: two columns, each cell numbered.
  const int columns = 2, cellWidth = 620;
  // The division rounds up so that an odd last formula still gets a row: five images give (5 + 2 -
  // 1) / 2 = 3 rows.
  std::vector<int> rowHeights((images.size() + columns - 1) / columns, 0);
  // A row is as high as its taller image plus 8 pixels, 4 above and 4 below, matching the offset
  // used when drawing.
  for (size_t i = 0; i < images.size(); ++i)
    rowHeights[i / columns] = std::max(rowHeights[i / columns], images[i].height() + 8);
  int sheetHeight = 0;
  for (int h : rowHeights) sheetHeight += h;
  // The sheet can't grow once it is made, so the row heights are summed beforehand. Its width is 2
  // * 620 = 1240.
  QImage sheet(columns * cellWidth, sheetHeight, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int y = 0;
  for (size_t row = 0; row < rowHeights.size(); ++row) {
    for (int col = 0; col < columns; ++col) {
      // Cells fill from left to right, then down: row 1, column 0 holds index 2, labelled 3. Only
      // the last row can run out of images.
      const size_t i = row * columns + col;
      if (i >= images.size()) break;
      // The pen is set again for each label because the line under the previous row changed it.
      painter.setPen(Qt::gray);
      painter.drawText(QPointF(col * cellWidth + 4, y + 16), QString::number(i + 1));
      // Images are drawn unscaled, 34 pixels in to clear the number, which leaves 620 - 34 = 586
      // pixels for a formula within its cell.
      painter.drawImage(QPointF(col * cellWidth + 34, y + 4), images[i]);
    }
    // With y already moved to the next row, y - 1 is the last pixel line of the finished one,
    // inside the gap left below its images.
    y += rowHeights[row];
    painter.setPen(QColor(230, 230, 230));
    painter.drawLine(0, y - 1, sheet.width(), y - 1);
  }
  // Ending the painter completes the drawing and lets go of the sheet before it is written out.
  painter.end();
  EXPECT_TRUE(sheet.save(galleryDir() + QStringLiteral("/gallery.png")));
}

}  // namespace math_formula_gallery_test
