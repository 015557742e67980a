// SPDX-License-Identifier: MIT
//
// sheet_pages_probe LIST PDF: the printed pages of LIST's link sheet, at
// the form's start-up choices, saved as PDF on one core, as the sheet
// window's Save does it off the window's thread; prints the milliseconds
// the pages took, the plan's headline with them, and how many there are.
#include "SheetDocument.h"
#include "SheetPages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc < 3)
        return 2;
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = list.readAll();
    const vexlo::reports::Settings settings{.spacing = vexlo::Spacing::kHz5,
                                                  .ifMHz = 21.4,
                                                  .side = vexlo::OscillatorSide::Above,
                                                  .crystal = vexlo::Crystal::MHz5_12};
    const vexlo::sheets::SheetDocument sheet = vexlo::sheets::DocumentOf(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), settings);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly))
        return 2;
    QElapsedTimer clock;
    clock.start();
    {
        QPdfWriter pdf(&out);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        sheet.PlanResult();
        if (!vexlo::sheetwindows::PrintSheet(sheet, QStringLiteral("list.csv"), pdf))
            return 1;
    }
    std::printf("%lld ms, %d pages\n", static_cast<long long>(clock.elapsed()),
                vexlo::sheetwindows::SheetPageCount(sheet));
    return 0;
}
