# Mathematics questions of the demo bank, written for this project.
# A question row: (topic, exam body, year, question HTML, options, correct letter, explanation).
# A theory row: (topic, exam body, year, question HTML, marking guide).

SUBJECT = {
    "id": 1,
    "title": "Mathematics",
    "short": "Maths",
    "slug": "mathematics",
    "description": "Number, algebra, geometry, statistics and an introduction to calculus.",
    "jamb_syllabus": (r"<h1>Mathematics</h1><p>The aim of this syllabus is to prepare candidates for the UTME.</p>"
                      r"<ul><li>Number and numeration: indices such as \(a^m \times a^n = a^{m+n}\), logarithms "
                      r"and surds.</li>"
                      r"<li>Algebra: quadratic equations \(x = \frac{-b \pm \sqrt{b^2 - 4ac}}{2a}\).</li>"
                      r"<li>Geometry and trigonometry: \(\sin^2\theta + \cos^2\theta = 1\).</li>"
                      r"<li>Calculus: differentiation of \(x^n\) and simple integrals.</li>"
                      r"<li>Statistics: mean, median and mode.</li></ul>"),
    "waec_syllabus": (r"<h1>General Mathematics</h1><ul><li>Number and numeration.</li>"
                      r"<li>Algebraic processes: \((a + b)^2 = a^2 + 2ab + b^2\).</li>"
                      r"<li>Mensuration: the area of a circle is \(\pi r^2\).</li>"
                      r"<li>Plane and coordinate geometry; trigonometry; statistics and probability.</li></ul>"),
}

TOPICS = [
    ("number", "Number and Numeration", None,
     "<p>Fractions, decimals, indices, logarithms, standard form, number bases and percentages. "
     "Work with exact fractions for as long as possible and convert to decimals only at the end.</p>"),
    ("algebra", "Algebraic Processes", None,
     "<p>Simplifying expressions, changing the subject of a formula, linear equations, simultaneous "
     "equations, variation and sequences.</p>"),
    ("quadratics", "Quadratic Equations", "algebra",
     r"<p>A quadratic equation \(ax^{2} + bx + c = 0\) can be solved by factorising, by completing the "
     r"square or with the formula \(x = \frac{-b \pm \sqrt{b^{2} - 4ac}}{2a}\).</p>"),
    ("geometry", "Geometry and Mensuration", None,
     "<p>Angles in polygons and circles, Pythagoras' theorem, areas and volumes of plane and solid "
     "shapes, and bearings.</p>"),
    ("trigonometry", "Trigonometry", "geometry",
     r"<p>In a right-angled triangle \(\sin\theta = \frac{opp}{hyp}\), \(\cos\theta = \frac{adj}{hyp}\) "
     r"and \(\tan\theta = \frac{opp}{adj}\). Learn the exact values for 30, 45 and 60 degrees.</p>"),
    ("statistics", "Statistics and Probability", None,
     "<p>Mean, median, mode and range of data, and the probability of simple events: the number of "
     "favourable outcomes divided by the number of equally likely outcomes.</p>"),
    ("calculus", "Calculus", None,
     r"<p>The derivative of \(x^{n}\) is \(nx^{n-1}\); integration reverses differentiation, and a "
     "definite integral gives the area under a curve between two limits.</p>"),
    # A third level under algebra, a topic without a note and a noted one beneath it.
    ("quadratic-formula", "The Quadratic Formula", "quadratics",
     r"<p>The roots of \(ax^{2} + bx + c = 0\) are \(x = \frac{-b \pm \sqrt{b^{2} - 4ac}}{2a}\). The "
     r"discriminant \(b^{2} - 4ac\) tells how many real roots there are: two when it is positive, one when "
     r"it is zero and none when it is negative.</p>"),
    ("matrices", "Matrices and Determinants", "algebra",
     r"<p>The determinant of \(A = \begin{pmatrix} a & b \\ c & d \end{pmatrix}\) is \(|A| = ad - bc\). When "
     r"\(|A| \neq 0\) the inverse is \(A^{-1} = \frac{1}{ad - bc}\begin{pmatrix} d & -b \\ -c & a "
     r"\end{pmatrix}\).</p>"),
    ("sets", "Sets and Logic", None, None),
    ("venn", "Venn Diagrams", "sets",
     r"<p>For two sets \(n(A \cup B) = n(A) + n(B) - n(A \cap B)\).</p>"),
]

QUESTIONS = [
    # JAMB 2000
    ("number", "jamb", 2000, r"Simplify \(\frac{3}{4} + \frac{5}{6}\).",
     [r"\(1\frac{7}{12}\)", r"\(\frac{4}{5}\)", r"\(1\frac{1}{6}\)", r"\(\frac{5}{8}\)"], "A",
     r"Use the common denominator 12: \(\frac{9}{12} + \frac{10}{12} = \frac{19}{12} = 1\frac{7}{12}\). "
     r"Adding numerators and denominators separately, which gives \(\frac{8}{10}\), is a common mistake."),
    ("algebra", "jamb", 2000, r"Solve the equation \(2x - 7 = 11\).",
     ["2", "9", "18", "-2"], "B",
     r"Add 7 to both sides: \(2x = 18\). Divide both sides by 2: \(x = 9\). Check: \(2 \times 9 - 7 = 11\)."),
    ("number", "jamb", 2000, "Express 0.000345 in standard form.",
     [r"\(3.45 \times 10^{-3}\)", r"\(34.5 \times 10^{-5}\)", r"\(3.45 \times 10^{-4}\)", r"\(3.45 \times 10^{4}\)"],
     "C",
     r"In standard form the number before the power of ten lies between 1 and 10. The decimal point moves "
     r"four places to the right to give 3.45, so the number is \(3.45 \times 10^{-4}\). "
     r"\(34.5 \times 10^{-5}\) has the same value but is not in standard form."),
    ("quadratics", "jamb", 2000, r"Find the roots of the equation \(x^{2} - 5x + 6 = 0\).",
     ["1 and 6", "-2 and -3", "-1 and 6", "2 and 3"], "D",
     r"Factorise: \(x^{2} - 5x + 6 = (x - 2)(x - 3)\). Either factor can be zero, so \(x = 2\) or \(x = 3\). "
     "Check: the roots add up to 5 and multiply to 6."),
    # JAMB 2001
    ("number", "jamb", 2001, r"Given that \(\log_{10} 2 = 0.3010\), find \(\log_{10} 8\).",
     ["0.6020", "0.9030", "2.4080", "0.0903"], "B",
     r"Since \(8 = 2^{3}\), \(\log_{10} 8 = 3\log_{10} 2 = 3 \times 0.3010 = 0.9030\)."),
    ("number", "jamb", 2001, "Find the simple interest on ₦5,000 at 4% per annum for 3 years.",
     ["₦600", "₦200", "₦5,600", "₦60"], "A",
     r"Simple interest is \(\frac{PRT}{100} = \frac{5000 \times 4 \times 3}{100} = 600\), that is ₦600. "
     "₦5,600 is the amount (principal plus interest), not the interest."),
    ("geometry", "jamb", 2001, "What is the sum of the interior angles of a hexagon?",
     ["360°", "540°", "1080°", "720°"], "D",
     r"The interior angles of an n-sided polygon add up to \((n - 2) \times 180°\). For a hexagon, "
     r"n = 6, so the sum is \(4 \times 180° = 720°\)."),
    ("number", "jamb", 2001, r"Evaluate \(2^{3} \times 2^{-1}\).",
     ["4", "8", "2", r"\(\frac{1}{4}\)"], "A",
     r"When multiplying powers of the same base, add the indices: \(2^{3 + (-1)} = 2^{2} = 4\)."),
    # JAMB 2002
    ("geometry", "jamb", 2002, "Find the gradient of the straight line that passes through the points (1, 2) and (3, 8).",
     [r"\(\frac{1}{3}\)", "6", "3", "2"], "C",
     r"Gradient = change in y divided by change in x = \(\frac{8 - 2}{3 - 1} = \frac{6}{2} = 3\)."),
    ("statistics", "jamb", 2002,
     "A fair die is thrown once. What is the probability of getting a number greater than 4?",
     [r"\(\frac{1}{6}\)", r"\(\frac{1}{3}\)", r"\(\frac{1}{2}\)", r"\(\frac{2}{3}\)"], "B",
     r"Only 5 and 6 are greater than 4, so 2 of the 6 equally likely outcomes are favourable: "
     r"\(\frac{2}{6} = \frac{1}{3}\)."),
    ("statistics", "jamb", 2002, "Find the mean of 4, 7, 9, 10 and 15.",
     ["10", "8", "7", "9"], "D",
     r"The sum is 4 + 7 + 9 + 10 + 15 = 45 and there are 5 numbers, so the mean is \(\frac{45}{5} = 9\)."),
    ("number", "jamb", 2002, r"Convert \(101101_{2}\) to a number in base ten.",
     ["45", "54", "43", "41"], "A",
     r"\(1 \times 2^{5} + 0 \times 2^{4} + 1 \times 2^{3} + 1 \times 2^{2} + 0 \times 2^{1} + 1 \times 2^{0} "
     r"= 32 + 8 + 4 + 1 = 45\)."),
    # JAMB, later years
    ("algebra", "jamb", 2005, r"Make r the subject of the formula \(V = \pi r^{2} h\).",
     [r"\(r = \frac{V}{\pi h}\)", r"\(r = \sqrt{\frac{\pi h}{V}}\)", r"\(r = \sqrt{\frac{V}{\pi h}}\)",
      r"\(r = \frac{\sqrt{V}}{\pi h}\)"], "C",
     r"Divide both sides by \(\pi h\) to get \(r^{2} = \frac{V}{\pi h}\), then take the square root: "
     r"\(r = \sqrt{\frac{V}{\pi h}}\)."),
    ("algebra", "jamb", 2007, r"Solve for x: \(\frac{x}{3} - \frac{x}{4} = 2\).",
     ["12", "24", "8", "6"], "B",
     r"Multiply every term by 12: \(4x - 3x = 24\), so \(x = 24\). Check: \(8 - 6 = 2\)."),
    ("algebra", "jamb", 2009, r"Expand \((2x - 3)^{2}\).",
     [r"\(4x^{2} - 9\)", r"\(4x^{2} - 6x + 9\)", r"\(4x^{2} - 12x + 9\)", r"\(4x^{2} + 12x - 9\)"], "C",
     r"\((2x - 3)^{2} = (2x - 3)(2x - 3) = 4x^{2} - 6x - 6x + 9 = 4x^{2} - 12x + 9\). "
     "The middle term is twice the product of 2x and -3."),
    ("algebra", "jamb", 2010, "What is 15% of 240?",
     ["24", "36", "16", "40"], "B",
     r"\(\frac{15}{100} \times 240 = 36\). A quick check: 10% of 240 is 24 and 5% is 12, which add up to 36."),
    ("algebra", "jamb", 2011, "Find the 10th term of the arithmetic progression 3, 7, 11, ...",
     ["39", "43", "40", "35"], "A",
     r"The first term is a = 3 and the common difference is d = 4. The nth term is \(a + (n - 1)d\), so the "
     r"10th term is \(3 + 9 \times 4 = 39\)."),
    ("geometry", "jamb", 2013, r"Find the area of a circle of radius 7 cm. Take \(\pi = \frac{22}{7}\).",
     ["44 cm²", "308 cm²", "144 cm²", "154 cm²"], "D",
     r"Area = \(\pi r^{2} = \frac{22}{7} \times 7 \times 7 = 154\) cm². 44 cm is the circumference, "
     r"\(2\pi r\)."),
    ("algebra", "jamb", 2014, "A car travels 150 km in 2.5 hours. What is its average speed?",
     ["50 km/h", "375 km/h", "65 km/h", "60 km/h"], "D",
     r"Average speed = distance ÷ time = \(\frac{150}{2.5} = 60\) km/h."),
    ("algebra", "jamb", 2015, r"Solve the simultaneous equations \(x + y = 7\) and \(x - y = 1\).",
     ["x = 4, y = 3", "x = 3, y = 4", "x = 5, y = 2", "x = 2, y = 5"], "A",
     r"Adding the equations gives \(2x = 8\), so \(x = 4\); then \(y = 7 - 4 = 3\). Check: 4 - 3 = 1."),
    ("trigonometry", "jamb", 2017, r"Evaluate \(\sin 30° + \cos 60°\).",
     ["0", r"\(\frac{1}{2}\)", "1", r"\(\sqrt{3}\)"], "C",
     r"\(\sin 30° = \frac{1}{2}\) and \(\cos 60° = \frac{1}{2}\), so the sum is 1."),
    ("quadratics", "jamb", 2019, r"Factorise \(6x^{2} + x - 2\).",
     [r"\((3x - 2)(2x + 1)\)", r"\((3x + 2)(2x - 1)\)", r"\((6x - 1)(x + 2)\)", r"\((2x + 2)(3x - 1)\)"], "B",
     r"\((3x + 2)(2x - 1) = 6x^{2} - 3x + 4x - 2 = 6x^{2} + x - 2\). The option \((3x - 2)(2x + 1)\) "
     r"expands to \(6x^{2} - x - 2\), with the wrong sign on the middle term."),
    ("statistics", "jamb", 2021, "Find the median of 3, 8, 5, 12, 7 and 10.",
     ["8", "7", "7.5", "6.5"], "C",
     "Arrange the numbers in order: 3, 5, 7, 8, 10, 12. With six numbers the median is the mean of the "
     r"third and fourth: \(\frac{7 + 8}{2} = 7.5\)."),
    ("number", "jamb", 2023, r"If \(3^{x} = 81\), find x.",
     ["27", "3", "9", "4"], "D",
     r"\(81 = 3 \times 3 \times 3 \times 3 = 3^{4}\), so \(x = 4\)."),
    # WAEC
    ("number", "waec", 2003, "Round 0.0045678 to three significant figures.",
     ["0.005", "0.0046", "0.00456", "0.00457"], "D",
     "The first significant figure is the 4. The first three significant figures are 4, 5 and 6; the next "
     "digit is 7, so the 6 rounds up to 7, giving 0.00457."),
    ("number", "waec", 2004, r"Simplify \(\sqrt{50} - \sqrt{18}\).",
     [r"\(\sqrt{32}\)", r"\(2\sqrt{2}\)", r"\(4\sqrt{2}\)", "8"], "B",
     r"\(\sqrt{50} = \sqrt{25 \times 2} = 5\sqrt{2}\) and \(\sqrt{18} = \sqrt{9 \times 2} = 3\sqrt{2}\), "
     r"so the difference is \(2\sqrt{2}\). Square roots cannot be subtracted under one root sign."),
    ("number", "waec", 2006, "A trader bought an article for ₦800 and sold it for ₦1,000. Find her percentage profit.",
     ["25%", "20%", "80%", "125%"], "A",
     r"Profit = ₦200. Percentage profit is worked on the cost price: \(\frac{200}{800} \times 100 = 25\%\). "
     r"Working on the selling price gives 20%, which is wrong."),
    ("number", "waec", 2008, r"Find x if \(2^{x + 1} = 32\).",
     ["3", "5", "4", "16"], "C",
     r"\(32 = 2^{5}\), so \(x + 1 = 5\) and \(x = 4\)."),
    ("geometry", "waec", 2010,
     "An arc of a circle subtends an angle of 80° at the centre. What angle does it subtend at a point on "
     "the remaining part of the circumference?",
     ["40°", "80°", "160°", "100°"], "A",
     "The angle an arc subtends at the centre is twice the angle it subtends at any point on the "
     "remaining part of the circumference, so the angle is 80° ÷ 2 = 40°."),
    ("number", "waec", 2012, r"Evaluate \(\frac{2}{3} \div \frac{4}{9}\).",
     [r"\(\frac{8}{27}\)", r"\(\frac{2}{3}\)", r"\(\frac{6}{7}\)", r"\(\frac{3}{2}\)"], "D",
     r"Dividing by a fraction is multiplying by its reciprocal: \(\frac{2}{3} \times \frac{9}{4} = "
     r"\frac{18}{12} = \frac{3}{2}\)."),
    ("statistics", "waec", 2014, "Find the range of 12, 5, 9, 20 and 14.",
     ["15", "8", "20", "12"], "A",
     "The range is the largest value minus the smallest: 20 - 5 = 15."),
    ("geometry", "waec", 2016,
     "The two shorter sides of a right-angled triangle are 6 cm and 8 cm. Find the length of the hypotenuse.",
     ["14 cm", "10 cm", "12 cm", "48 cm"], "B",
     r"By Pythagoras' theorem, \(h^{2} = 6^{2} + 8^{2} = 36 + 64 = 100\), so \(h = 10\) cm."),
    ("algebra", "waec", 2018, "y varies directly as x, and y = 12 when x = 4. Find y when x = 7.",
     ["28", "16", "21", "19"], "C",
     r"y = kx, so \(12 = 4k\) and k = 3. When x = 7, \(y = 3 \times 7 = 21\)."),
    ("number", "waec", 2020, "Express 72 as a product of its prime factors.",
     [r"\(2^{2} \times 3^{3}\)", r"\(2^{3} \times 3^{2}\)", r"\(2 \times 6^{2}\)", r"\(2^{4} \times 3\)"], "B",
     r"72 = 2 × 36 = 2 × 2 × 18 = 2 × 2 × 2 × 9 = \(2^{3} \times 3^{2}\). The option \(2 \times 6^{2}\) "
     r"has the right value, but 6 is not a prime number."),
    ("algebra", "waec", 2022, "Find the sum of the first five terms of the geometric progression 2, 6, 18, ...",
     ["242", "162", "486", "240"], "A",
     r"a = 2 and r = 3. \(S_{n} = \frac{a(r^{n} - 1)}{r - 1} = \frac{2(3^{5} - 1)}{2} = 243 - 1 = 242\). "
     "Check: 2 + 6 + 18 + 54 + 162 = 242."),
    ("number", "waec", 2024, r"Find the value of \(\log_{2} 64\).",
     ["8", "32", "6", "4"], "C",
     r"\(2^{6} = 64\), so \(\log_{2} 64 = 6\)."),
    # NECO
    ("algebra", "neco", 2005, r"Simplify \(3(2x - 1) - 2(x - 4)\).",
     [r"\(4x + 5\)", r"\(4x - 11\)", r"\(4x - 5\)", r"\(8x + 5\)"], "A",
     r"\(6x - 3 - 2x + 8 = 4x + 5\). Note that \(-2 \times -4 = +8\)."),
    ("number", "neco", 2007, r"Evaluate \(27^{\frac{2}{3}}\).",
     ["18", "9", "3", "81"], "B",
     r"Take the cube root first, then square: the cube root of 27 is 3, and \(3^{2} = 9\)."),
    ("geometry", "neco", 2009, "Each exterior angle of a regular polygon is 30°. How many sides has the polygon?",
     ["10", "6", "12", "8"], "C",
     r"The exterior angles of any convex polygon add up to 360°, so the number of sides is "
     r"\(\frac{360}{30} = 12\)."),
    ("number", "neco", 2011, r"If P = {2, 4, 6, 8} and Q = {4, 8, 12}, find \(P \cap Q\).",
     ["{2, 4, 6, 8, 12}", "{4, 8}", "{2, 6}", "{12}"], "B",
     "The intersection holds the elements that are in both sets: 4 and 8. {2, 4, 6, 8, 12} is the union, not the "
     "intersection."),
    ("algebra", "neco", 2013, r"Solve the inequality \(3x - 4 \ge 11\).",
     [r"\(x \le 5\)", r"\(x \ge 15\)", r"\(x \ge 5\)", r"\(x \ge \frac{7}{3}\)"], "C",
     r"Add 4 to both sides: \(3x \ge 15\). Divide by 3, a positive number, so the sign stays: \(x \ge 5\)."),
    ("geometry", "neco", 2015, "Find the volume of a cuboid that measures 5 cm by 4 cm by 3 cm.",
     ["12 cm³", "47 cm³", "60 cm³", "94 cm³"], "C",
     r"Volume = length × breadth × height = \(5 \times 4 \times 3 = 60\) cm³. 94 cm² is its total surface area."),
    ("statistics", "neco", 2017, "Find the mode of 2, 3, 3, 5, 7, 3, 5, 8.",
     ["5", "3", "4.5", "8"], "B",
     "The mode is the value that occurs most often. 3 occurs three times, 5 twice and the others once."),
    ("number", "neco", 2019, "Express 0.375 as a fraction in its lowest terms.",
     [r"\(\frac{37}{100}\)", r"\(\frac{3}{5}\)", r"\(\frac{15}{4}\)", r"\(\frac{3}{8}\)"], "D",
     r"\(0.375 = \frac{375}{1000}\). Dividing numerator and denominator by 125 gives \(\frac{3}{8}\)."),
    ("statistics", "neco", 2021, "In how many different ways can 4 different books be arranged in a row on a shelf?",
     ["16", "12", "24", "4"], "C",
     r"The first place can be filled in 4 ways, the second in 3, the third in 2 and the last in 1: "
     r"\(4! = 4 \times 3 \times 2 \times 1 = 24\)."),
    ("geometry", "neco", 2023, "The bearing of B from A is 060°. What is the bearing of A from B?",
     ["120°", "240°", "300°", "060°"], "B",
     "A back bearing differs from the forward bearing by 180°: 060° + 180° = 240°."),
    # Post-UTME
    ("algebra", "post_utme", 2016, r"If \(f(x) = 3x^{2} - 2x + 1\), find \(f(-1)\).",
     ["2", "6", "0", "-4"], "B",
     r"\(f(-1) = 3(-1)^{2} - 2(-1) + 1 = 3 + 2 + 1 = 6\)."),
    ("calculus", "post_utme", 2017, r"Differentiate \(y = 4x^{3}\) with respect to x.",
     [r"\(12x^{2}\)", r"\(4x^{2}\)", r"\(12x^{3}\)", r"\(x^{4}\)"], "A",
     r"Multiply by the power and reduce the power by one: \(\frac{dy}{dx} = 3 \times 4x^{2} = 12x^{2}\)."),
    ("calculus", "post_utme", 2018, r"Find the area under the curve \(y = 3x^{2}\) between x = 0 and x = 2.",
     ["6", "8", "12", "4"], "B",
     r"The integral of \(3x^{2}\) is \(x^{3}\). Between the limits: \(2^{3} - 0^{3} = 8\) square units."),
    ("algebra", "post_utme", 2019,
     "Find the determinant of the 2 by 2 matrix whose first row is 3, 2 and whose second row is 1, 4.",
     ["14", "5", "10", "11"], "C",
     r"For a matrix with rows (a, b) and (c, d) the determinant is \(ad - bc = 3 \times 4 - 2 \times 1 = 10\)."),
    ("statistics", "post_utme", 2020,
     "In how many ways can a committee of 2 be chosen from 5 people?",
     ["10", "20", "60", "7"], "A",
     r"The order of choice does not matter, so use combinations: \(\frac{5 \times 4}{2 \times 1} = 10\). "
     "20 counts each pair twice."),
    ("algebra", "post_utme", 2022, "Find the sum to infinity of the geometric progression 8, 4, 2, ...",
     ["32", "16", "14", "12"], "B",
     r"a = 8 and r = \(\frac{1}{2}\). \(S_{\infty} = \frac{a}{1 - r} = \frac{8}{\frac{1}{2}} = 16\)."),
]

THEORY = [
    ("quadratics", "waec", 2015,
     r"(a) Solve the equation \(x^{2} - 7x + 10 = 0\). (b) The sum of two numbers is 15 and their "
     "difference is 3. Find the two numbers.",
     r"(a) \(x^{2} - 7x + 10 = (x - 2)(x - 5) = 0\), so x = 2 or x = 5. (b) Let the numbers be a and b, "
     r"with a + b = 15 and a - b = 3. Adding the equations gives 2a = 18, so a = 9 and b = 6. "
     "Check: 9 + 6 = 15 and 9 - 6 = 3."),
    ("number", "neco", 2018,
     "A man invested ₦20,000 at 5% compound interest per annum. (a) Find the amount at the end of 2 years. "
     "(b) Find the compound interest earned.",
     r"(a) Amount = \(20000 \times (1.05)^{2} = 20000 \times 1.1025 = 22050\), that is ₦22,050. "
     "(b) Compound interest = ₦22,050 - ₦20,000 = ₦2,050. Simple interest for the same period would be only "
     "₦2,000, because compound interest also earns interest on the first year's interest."),
]
