// HWP documents with objects from the test writer: pictures of each generation (page-anchored,
// in the text, with a numbered caption), lines, and a 3.00 drawing of a group, a line, a rectangle,
// an ellipse, an arc, a polygon, a text box and a curve whose points stand in its second block.
#include "common/hwp_object_writer.h"
#include "seeds/seed_writer.h"

void WriteHwpObjectSeeds(CSeedWriter& out) {
    using namespace hwptest;
    for (int version : {kV300, kV210, kV200}) {
        std::vector<Para> paras;
        paras.push_back(
            Para().Text("그림").Special(PictureItem(version, {3, 0, 1800, 1800, 3000, 2000}), 4).End());
        paras.push_back(
            Para()
                .Special(PictureItem(version, {0, 1, 0, 0, 1000, 500}, "", 0,
                                     {Para().Text("캡션 ").Special(Para::Head(18, 3 | 1 << 16), 4).End()}),
                         4)
                .Text("뒤")
                .End());
        paras.push_back(Para().Special(LineItem({0, 0, 0, 0, 2000, 0}, 10, 100, 4), 4).End());
        paras.push_back(Para().Special(LineItem({2, 0, 100, 100, 0, 1000}, 20, 50, 1), 4).End());
        if (version == kV300) {
            std::vector<DrawObject> objects(7);
            objects[0].kind = 0;
            objects[0].links = 2;
            for (int k = 1; k <= 6; ++k) {
                objects[size_t(k)].kind = k;
                objects[size_t(k)].x = 300 * k;
                objects[size_t(k)].width = 600;
                objects[size_t(k)].height = 400;
                objects[size_t(k)].fillColor = 0x00336699;
                objects[size_t(k)].pattern = uint32_t(k);
            }
            objects[5].first = PointBlock({{0, 0}, {600, 0}, {300, 400}}, 3);
            objects[6].textFlags = 0x10;
            objects[6].list = List({Para().Text("상자").End()}, kV300);
            DrawObject curve = DrawObject::Of(7, 0, 0, 500, 600, 400);
            std::string count;
            Put32(count, 2);
            std::string points;
            for (uint32_t v : {0u, 0u, 600u, 400u}) Put32(points, v);
            curve.first = Block(count);
            curve.second = Block(points);
            objects.push_back(curve);
            paras.push_back(
                Para().Text("그리기").Special(DrawingItem({1, 0, 100, 0, 3000, 1000}, objects), 4).End());
        }
        Document doc;
        doc.version = version;
        const std::string bytes = doc.Bytes(paras);
        out.Write("hwp", "objects-" + std::to_string(version), std::vector<BYTE>(bytes.begin(), bytes.end()));
    }
}
