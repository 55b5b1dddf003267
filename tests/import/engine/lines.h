#pragma once
// Fixed-column lines for the tests: texts placed at their 1-based columns,
// right-aligned in their width like the exports write numbers.

#include <string>
#include <utility>
#include <vector>

namespace importtest {

struct Col {
    int start;
    int width;
    std::string text;
    bool left = false;  // a text field: padded on the right
};

inline std::string fixedLine(const std::vector<Col>& cols)
{
    std::string line;
    for (const auto& c : cols) {
        const std::size_t end = static_cast<std::size_t>(c.start - 1 + c.width);
        if (line.size() < end)
            line.resize(end, ' ');
        const std::string pad(c.text.size() < static_cast<std::size_t>(c.width)
                                  ? static_cast<std::size_t>(c.width) - c.text.size()
                                  : 0,
                              ' ');
        const std::string text = c.left ? c.text + pad : pad + c.text;
        line.replace(static_cast<std::size_t>(c.start - 1), static_cast<std::size_t>(c.width), text);
    }
    return line;
}

// Reader A (qvxfer.txt of type 1): invoice, yyyymmdd, customer, item, quantity, price.
inline std::string qvxferLine(const std::string& invoice, const std::string& date, const std::string& customer,
                              const std::string& item, const std::string& quantity, const std::string& price)
{
    return fixedLine({{1, 6, invoice}, {7, 8, date}, {15, 6, customer}, {21, 6, item}, {27, 6, quantity},
                      {33, 8, price}});
}

// Reader C (brellin.txt, qvxfer.txt, usxfer.txt): invoice, mmddyy, customer, item, quantity, price.
inline std::string commonLine(const std::string& invoice, const std::string& date, const std::string& customer,
                              const std::string& item, const std::string& quantity, const std::string& price)
{
    return fixedLine({{1, 6, invoice}, {8, 6, date}, {15, 6, customer}, {22, 6, item}, {29, 6, quantity},
                      {36, 8, price}});
}

// ianal.ust: customer, promotion, item, quantity, yyyymmdd, invoice.
inline std::string ianalLine(const std::string& customer, const std::string& promo, const std::string& item,
                             const std::string& quantity, const std::string& date, const std::string& invoice)
{
    return fixedLine({{1, 6, customer}, {8, 6, promo}, {14, 6, item}, {20, 9, quantity}, {29, 8, date},
                      {37, 6, invoice}});
}

}  // namespace importtest
