# Economics questions of the demo bank, written for this project.
# A question row: (topic, exam body, year, question HTML, options, correct letter, explanation).
# A theory row: (topic, exam body, year, question HTML, marking guide).

SUBJECT = {
    "id": 8,
    "title": "Economics",
    "short": "Econs",
    "slug": "economics",
    "description": "Demand and supply, production, markets, money, public finance and trade.",
    "jamb_syllabus": "<p>Basic concepts; demand, supply and prices; theory of production and costs; market "
                     "structures; national income; money and banking; public finance; international "
                     "trade.</p>",
    "waec_syllabus": "<p>Meaning and scope of economics; price theory; production; business "
                     "organisations; money and inflation; public finance; international trade and "
                     "economic development.</p>",
}

TOPICS = [
    ("concepts", "Basic Concepts", None,
     "<p>Wants are unlimited but the resources to satisfy them are scarce, so people must choose. The "
     "opportunity cost of a choice is the next best alternative given up.</p>"),
    ("demand", "Demand, Supply and Price", None,
     "<p>Other things being equal, quantity demanded falls as price rises and quantity supplied rises. The "
     "equilibrium price is where the two are equal. Price elasticity of demand is the percentage change in "
     "quantity demanded divided by the percentage change in price.</p>"),
    ("production", "Production and Costs", None,
     "<p>The factors of production are land, labour, capital and entrepreneurship, rewarded by rent, wages, "
     "interest and profit. Total cost is fixed cost plus variable cost.</p>"),
    ("markets", "Market Structures and Business Units", "production",
     "<p>Under perfect competition many firms sell identical products and take the market price; a monopoly "
     "is a single seller. Every profit-maximising firm produces where marginal revenue equals marginal "
     "cost.</p>"),
    ("money", "Money, Banking and Inflation", None,
     "<p>Money is a medium of exchange, a unit of account, a store of value and a standard of deferred "
     "payment. Inflation is a persistent rise in the general price level; the central bank controls the "
     "money supply.</p>"),
    ("public", "Public Finance and National Income", None,
     "<p>Direct taxes fall on incomes and wealth; indirect taxes fall on goods and services. A budget deficit "
     "means spending exceeds revenue. GDP is the value of final goods and services produced within a country "
     "in a year.</p>"),
    ("trade", "International Trade", None,
     "<p>Terms of trade = index of export prices ÷ index of import prices × 100. A balance of payments "
     "deficit can be reduced by raising exports or limiting imports.</p>"),
]

QUESTIONS = [
    # JAMB 2000
    ("concepts", "jamb", 2000, "Opportunity cost is best defined as",
     ["the money cost of a good", "the next best alternative forgone", "the total cost of production",
      "the cost of labour"], "B",
     "When a choice is made, the opportunity cost is the value of the best alternative that had to be given "
     "up, which is not always a money cost."),
    ("demand", "jamb", 2000, "Other things being equal, a rise in the price of a normal good leads to",
     ["a rise in the quantity demanded", "a fall in the quantity demanded", "a rise in demand at every price",
      "no change in the quantity demanded"], "B",
     "By the law of demand, quantity demanded falls as price rises: a movement along the demand curve."),
    ("production", "jamb", 2000, "Which of the following is a factor of production?",
     ["money", "profit", "land", "tax"], "C",
     "Land, labour, capital and entrepreneurship are the factors of production. Profit is the reward of the "
     "entrepreneur, not a factor."),
    ("production", "jamb", 2000, "The reward for entrepreneurship is",
     ["rent", "wages", "interest", "profit"], "D",
     "Rent rewards land, wages reward labour, interest rewards capital and profit rewards the entrepreneur "
     "for bearing risk."),
    # JAMB 2001
    ("concepts", "jamb", 2001, "Scarcity in economics means that",
     ["a good is no longer produced", "resources are limited in relation to human wants", "prices are high",
      "there is unemployment"], "B",
     "Scarcity is the basic economic problem: resources are limited while wants are unlimited."),
    ("demand", "jamb", 2001, "If the demand for a good is price inelastic, a rise in its price will",
     ["reduce total revenue", "increase total revenue", "leave total revenue unchanged",
      "reduce the quantity demanded to zero"], "B",
     "With inelastic demand the quantity demanded falls by a smaller percentage than the price rises, so "
     "price × quantity (total revenue) goes up."),
    ("public", "jamb", 2001, "Which of these is a direct tax?",
     ["excise duty", "value added tax", "personal income tax", "import duty"], "C",
     "A direct tax is paid by the person on whom it is levied, such as income tax. Excise duty, VAT and import "
     "duty are indirect taxes on goods."),
    ("money", "jamb", 2001, "Which of the following is a function of a central bank?",
     ["accepting deposits from the general public", "issuing the national currency",
      "granting loans to small traders", "selling insurance policies"], "B",
     "The central bank issues currency, is banker to the government and to commercial banks, and controls the "
     "money supply. Commercial banks serve the public."),
    # JAMB 2002
    ("markets", "jamb", 2002, "A market with only one seller of a product that has no close substitute is",
     ["monopoly", "oligopoly", "perfect competition", "duopoly"], "A",
     "Mono- means one. An oligopoly has a few sellers and a duopoly two."),
    ("money", "jamb", 2002, "Inflation is",
     ["a fall in the general price level", "a persistent rise in the general price level",
      "a rise in the price of one good", "an increase in output"], "B",
     "Inflation is a sustained rise in the general level of prices, which reduces the value of money."),
    ("public", "jamb", 2002, "Gross domestic product (GDP) measures",
     ["the total value of imports", "the money supply of a country",
      "the total value of final goods and services produced within a country in a year",
      "the income of the government"], "C",
     "GDP counts final goods and services produced inside the country's borders in a given period, usually "
     "a year."),
    ("demand", "jamb", 2002, "When the price of a good rises from ₦10 to ₦12, the quantity demanded falls from "
     "100 to 80 units. What is the price elasticity of demand?",
     ["0.5", "1.0", "2.0", "0.2"], "B",
     "The quantity falls by 20% (20 of 100) and the price rises by 20% (2 of 10), so the elasticity is "
     "20 ÷ 20 = 1.0: unitary elasticity."),
    # JAMB, later years
    ("production", "jamb", 2004, "Division of labour is limited mainly by",
     ["the size of the market", "the number of machines", "the rate of interest", "government policy"], "A",
     "Specialisation pays only if there is enough demand for the larger output, so a small market limits it."),
    ("production", "jamb", 2006, "The demand for labour is said to be a derived demand because it",
     ["depends on the demand for the goods that labour produces", "is fixed by the government",
      "comes from trade unions", "is the same in all industries"], "A",
     "Firms hire workers because consumers want the products they make; the demand for labour is derived "
     "from the demand for those products."),
    ("demand", "jamb", 2008, "A shift of the supply curve of a good to the right may be caused by",
     ["a rise in the price of the good", "an improvement in the technology of production",
      "a rise in the cost of raw materials", "a new tax on the good"], "B",
     "Better technology lowers costs, so more is supplied at every price. A change in the good's own price "
     "causes a movement along the curve, not a shift."),
    ("demand", "jamb", 2010, "Goods that are used together, such as cars and petrol, are",
     ["substitutes", "inferior goods", "complements", "Giffen goods"], "C",
     "Complementary goods are in joint demand: a rise in the price of one reduces the demand for the other."),
    ("money", "jamb", 2012, "Which of the following is NOT a function of money?",
     ["medium of exchange", "store of value", "unit of account", "factor of production"], "D",
     "Money serves as a medium of exchange, a unit of account, a store of value and a standard of deferred "
     "payment. Money itself is not a factor of production."),
    ("concepts", "jamb", 2014, "A population with a large proportion of children under 15 years has",
     ["a low dependency ratio", "a high dependency ratio", "an ageing labour force", "zero growth"], "B",
     "Children are dependants who consume but do not yet work, so many children means a high dependency "
     "ratio."),
    ("trade", "jamb", 2016, "Which measure would help to reduce a balance of payments deficit?",
     ["removing all import duties", "restricting imports", "reducing exports", "importing more luxury goods"],
     "B",
     "A deficit means more is paid out than received. Limiting imports (or raising exports) narrows the gap."),
    ("production", "jamb", 2018, "A firm's total fixed cost is ₦500 and its total variable cost is ₦300. What is "
     "its total cost?",
     ["₦200", "₦1,500", "₦500", "₦800"], "D",
     "Total cost = total fixed cost + total variable cost = ₦500 + ₦300 = ₦800."),
    ("trade", "jamb", 2020, "OPEC is an organisation of",
     ["petroleum exporting countries", "West African states", "oil importing countries", "African central banks"],
     "A",
     "OPEC is the Organization of the Petroleum Exporting Countries; Nigeria is a member."),
    ("markets", "jamb", 2022, "In a consumers' cooperative society, the surplus is usually shared among members "
     "according to",
     ["the number of years each has lived in the town", "the value of each member's purchases",
      "the decision of the government", "the number of non-members served"], "B",
     "Consumers' cooperatives pay a dividend on purchases: members who buy more from the society receive a "
     "larger share of the surplus."),
    # WAEC
    ("markets", "waec", 2003, "Under perfect competition, each firm is",
     ["a price maker", "a price taker", "one of only a few sellers", "a seller of a differentiated product"], "B",
     "There are so many firms selling identical products that none can influence the market price; each "
     "accepts it."),
    ("concepts", "waec", 2005, "In economics, utility means",
     ["the satisfaction derived from consuming a good", "the usefulness of a tool", "the price of a good",
      "public services such as water and electricity"], "A",
     "Utility is the satisfaction a consumer gets from a good or service."),
    ("demand", "waec", 2007, "The law of diminishing marginal utility states that as more units of a good are "
     "consumed,",
     ["total utility falls at once", "each extra unit gives more satisfaction than the last",
      "each extra unit gives less additional satisfaction than the one before", "price rises"], "C",
     "The first unit gives the most satisfaction; each additional unit adds less than the one before."),
    ("production", "waec", 2009, "Which of the following is a fixed cost for a bakery?",
     ["flour", "rent on the bakery building", "fuel for the ovens", "wages of daily casual workers"], "B",
     "Rent must be paid whatever the output. Flour, fuel and casual wages rise and fall with the number of "
     "loaves baked, so they are variable costs."),
    ("demand", "waec", 2011, "The equilibrium price of a good is the price at which",
     ["the government wants to sell", "quantity demanded equals quantity supplied", "supply is greatest",
      "demand is greatest"], "B",
     "At equilibrium there is neither a surplus nor a shortage, so there is no pressure for the price to "
     "change."),
    ("production", "waec", 2013, "Which of the following is a tertiary occupation?",
     ["fishing", "farming", "banking", "mining"], "C",
     "Tertiary occupations provide services. Fishing, farming and mining are primary occupations."),
    ("public", "waec", 2015, "A budget deficit occurs when",
     ["government expenditure exceeds government revenue", "government revenue exceeds government expenditure",
      "exports exceed imports", "taxes are reduced to zero"], "A",
     "A deficit budget plans to spend more than it receives; the gap is usually filled by borrowing."),
    ("production", "waec", 2017, "Occupational mobility of labour is the ease with which workers",
     ["move from one town to another", "move from one job to another", "move abroad", "retire"], "B",
     "Occupational mobility is about changing jobs or trades; geographical mobility is about changing places."),
    ("trade", "waec", 2019, "A country's index of export prices is 120 and its index of import prices is 100. "
     "What are its terms of trade?",
     ["120", "83.3", "20", "220"], "A",
     "Terms of trade = 120 ÷ 100 × 100 = 120. A value above 100 shows a favourable movement."),
    ("public", "waec", 2021, "Which of the following is a canon (principle) of a good tax system?",
     ["secrecy", "uncertainty", "certainty", "inconvenience"], "C",
     "The classical canons of taxation are equity, certainty, convenience and economy: the taxpayer should "
     "know clearly what to pay and when."),
    ("markets", "waec", 2023, "The sale of government-owned enterprises to private individuals and firms is",
     ["nationalisation", "commercialisation", "privatisation", "indigenisation"], "C",
     "Privatisation transfers ownership from the state to the private sector; nationalisation is the "
     "opposite."),
    # NECO
    ("markets", "neco", 2004, "A feature of a sole proprietorship is",
     ["limited liability", "unlimited liability", "a separate legal entity", "shares sold to the public"], "B",
     "The sole owner is personally responsible for all the debts of the business, even from private "
     "property."),
    ("production", "neco", 2006, "When average product is at its maximum, marginal product",
     ["is zero", "equals average product", "is negative", "is at its maximum"], "B",
     "Marginal product cuts average product at the highest point of the average product curve."),
    ("trade", "neco", 2008, "Infant industries are usually protected by",
     ["tariffs on competing imports", "removing all trade barriers", "taxing their exports",
      "closing their factories"], "A",
     "Tariffs make competing imports dearer and give new local industries time to grow."),
    ("production", "neco", 2010, "Capital as a factor of production refers to",
     ["money kept in a bank", "man-made goods used to produce other goods", "natural resources",
      "human effort"], "B",
     "Capital means man-made aids to production such as machines, tools and buildings."),
    ("money", "neco", 2012, "Which market deals in long-term funds?",
     ["the money market", "the capital market", "the commodity market", "the foreign exchange market"], "B",
     "The capital market (stock exchange, bonds) deals in long-term funds; the money market deals in "
     "short-term funds."),
    ("money", "neco", 2014, "Deflation is",
     ["a persistent rise in the general price level", "an increase in the money supply",
      "a persistent fall in the general price level", "a rise in exports"], "C",
     "Deflation is the opposite of inflation: the general price level keeps falling."),
    ("demand", "neco", 2016, "The price elasticity of supply of a good whose supply curve is vertical is",
     ["infinite", "one", "zero", "greater than one"], "C",
     "A vertical supply curve means the same quantity is supplied at every price: supply is perfectly "
     "inelastic."),
    ("markets", "neco", 2018, "The main aim of a private firm is to",
     ["maximise profit", "provide free services", "reduce taxes", "employ everyone"], "A",
     "Private firms are owned by individuals who invest to earn profit."),
    ("concepts", "neco", 2020, "Unemployment caused by changes in the structure of an economy, such as the "
     "decline of an industry, is",
     ["seasonal unemployment", "frictional unemployment", "structural unemployment", "cyclical unemployment"],
     "C",
     "Structural unemployment arises when the skills of workers no longer match the jobs available."),
    ("markets", "neco", 2022, "Average revenue is",
     ["total revenue multiplied by output", "total revenue divided by the quantity sold",
      "the revenue from the last unit sold", "total cost divided by output"], "B",
     "AR = TR ÷ Q, which equals the price when every unit is sold at the same price. The revenue from the last "
     "unit is marginal revenue."),
    # Post-UTME
    ("production", "post_utme", 2016, "The marginal cost curve cuts the average cost curve at",
     ["the maximum point of the average cost curve", "the minimum point of the average cost curve",
      "the point where output is zero", "no point at all"], "B",
     "While marginal cost is below average cost it pulls the average down; once above, it pulls it up; so it "
     "crosses at the minimum of average cost."),
    ("public", "post_utme", 2017, "If the marginal propensity to consume is 0.8, what is the value of the "
     "multiplier?",
     ["5", "0.2", "1.25", "8"], "A",
     r"Multiplier = \(\frac{1}{1 - MPC} = \frac{1}{0.2} = 5\)."),
    ("public", "post_utme", 2018, "Gross national product minus depreciation gives",
     ["gross domestic product", "net national product", "per capita income", "personal income"], "B",
     "Subtracting capital consumption (depreciation) from GNP gives net national product."),
    ("demand", "post_utme", 2019, "The cross elasticity of demand between two substitute goods is",
     ["negative", "positive", "zero", "always infinite"], "B",
     "When the price of tea rises, the demand for coffee rises: both changes have the same sign, so cross "
     "elasticity is positive. For complements it is negative."),
    ("markets", "post_utme", 2020, "A monopolist maximises profit at the output where",
     ["price equals average cost", "marginal revenue equals marginal cost", "average revenue equals marginal cost",
      "total revenue is at its maximum"], "B",
     "Every profit-maximising firm produces where MR = MC; the monopolist then charges the price the demand "
     "curve allows at that output."),
    ("public", "post_utme", 2021, "Fiscal policy is the use of",
     ["interest rates", "taxation and government spending", "the cash reserve ratio", "open market operations"],
     "B",
     "Fiscal policy works through the budget. Interest rates, reserve ratios and open market operations are "
     "tools of monetary policy."),
    ("money", "post_utme", 2023, "In the quantity theory of money, MV = PT. If M doubles while V and T stay "
     "constant, P will",
     ["double", "halve", "stay the same", "increase four times"], "A",
     "With V and T fixed, P is proportional to M, so doubling the money supply doubles the price level."),
]

THEORY = [
    ("demand", "waec", 2016,
     "(a) Explain the term price elasticity of demand. (b) State four factors that determine the price "
     "elasticity of demand for a commodity.",
     "(a) The degree to which the quantity demanded of a good responds to a change in its price, measured as "
     "the percentage change in quantity demanded divided by the percentage change in price. (b) The number "
     "and closeness of substitutes; whether the good is a necessity or a luxury; the proportion of income "
     "spent on it; the number of its uses; habit; the length of time considered."),
    ("demand", "neco", 2017,
     "(a) What is a market in economics? (b) Distinguish between a change in demand and a change in quantity "
     "demanded.",
     "(a) Any arrangement by which buyers and sellers of a good or service come into contact to trade it; it "
     "need not be a place. (b) A change in quantity demanded is caused by a change in the good's own price and "
     "is shown as a movement along the same demand curve. A change in demand is caused by other factors, such "
     "as income, tastes or the prices of related goods, and is shown as a shift of the whole demand curve."),
]
