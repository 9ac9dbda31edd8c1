// Build step: a World Magnetic Model coefficient file (.COF) as the two
// files of the magnetic model layout GeographicLib reads: NAME.wmm (the
// model's description) and NAME.wmm.cof (the coefficients, binary).
//
//   wmmfiles WMM2025.COF OUTDIR NAME
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int refuse(const std::string& what) {
    std::cerr << "wmmfiles: " << what << "\n";
    return 1;
}

// Little-endian bytes of a value (IEEE doubles and 32-bit integers).
template <typename T>
void put(std::string& out, T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// One set of coefficients: N and M, then C and S in column (order m) major order.
void putSet(std::string& out, int degree, const std::vector<std::vector<double>>& c,
            const std::vector<std::vector<double>>& s) {
    put<int32_t>(out, degree);
    put<int32_t>(out, degree);
    for (int m = 0; m <= degree; ++m)
        for (int n = m; n <= degree; ++n) put<double>(out, c[n][m]);
    for (int m = 1; m <= degree; ++m)
        for (int n = m; n <= degree; ++n) put<double>(out, s[n][m]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return refuse("usage: wmmfiles COF OUTDIR NAME");
    std::ifstream in(argv[1]);
    if (!in) return refuse(std::string("cannot read ") + argv[1]);
    std::string header;
    std::getline(in, header);
    double epoch = 0;
    std::string model, released;
    std::istringstream(header) >> epoch >> model >> released;
    if (!(epoch > 1900) || model.empty() || released.size() != 10) return refuse("no header line in the COF file");

    constexpr int MAXDEGREE = 12;
    auto table = [] { return std::vector<std::vector<double>>(MAXDEGREE + 1, std::vector<double>(MAXDEGREE + 1)); };
    auto g = table(), h = table(), gDot = table(), hDot = table();
    int degree = 0, count = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("9999", 0) == 0) break;
        std::istringstream fields(line);
        int n = 0, m = 0;
        double gnm = 0, hnm = 0, gt = 0, ht = 0;
        if (!(fields >> n >> m >> gnm >> hnm >> gt >> ht)) return refuse("malformed line: " + line);
        if (n < 1 || n > MAXDEGREE || m < 0 || m > n) return refuse("degree or order out of range: " + line);
        g[n][m] = gnm;
        h[n][m] = hnm;
        gDot[n][m] = gt;
        hDot[n][m] = ht;
        degree = std::max(degree, n);
        ++count;
    }
    if (count != degree * (degree + 3) / 2) return refuse("the COF file does not hold every degree and order");

    // The ID is eight characters: the model's name and a version letter.
    std::string id = model;
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    id = (id + "AAAAAAAA").substr(0, 7) + "A";
    // MM/DD/YYYY as an ISO date.
    const std::string isoDate = released.substr(6, 4) + "-" + released.substr(0, 2) + "-" + released.substr(3, 2);
    char when[32];
    std::snprintf(when, sizeof when, "%g", epoch);
    char until[32];
    std::snprintf(until, sizeof until, "%g", epoch + 5);

    const std::string out = std::string(argv[2]) + "/" + argv[3];
    std::ofstream meta(out + ".wmm", std::ios::binary | std::ios::trunc);
    meta << "WMMF-2\n"
         << "# Made at build time from " << model << ".COF, the coefficients of the\n"
         << "# World Magnetic Model (NOAA NCEI and BGS, public domain).\n"
         << "Name            " << argv[3] << "\n"
         << "Description     World Magnetic Model " << model.substr(model.find('-') + 1) << "\n"
         << "ReleaseDate     " << isoDate << "\n"
         << "Radius          6371200\n"
         << "NumModels       1\n"
         << "Epoch           " << when << "\n"
         << "MinTime         " << when << "\n"
         << "MaxTime         " << until << "\n"
         << "MinHeight       -1000\n"
         << "MaxHeight       850000\n"
         << "Normalization   schmidt\n"
         << "ByteOrder       little\n"
         << "ID              " << id << "\n";
    std::string coefficients = id;
    putSet(coefficients, degree, g, h);
    putSet(coefficients, degree, gDot, hDot);
    std::ofstream cof(out + ".wmm.cof", std::ios::binary | std::ios::trunc);
    cof << coefficients;
    if (!meta.flush() || !cof.flush()) return refuse("cannot write " + out + ".wmm and " + out + ".wmm.cof");
    return 0;
}
