#pragma once
// The live view reading and writing values headless, against the simulated
// converter on 127.0.0.1 and its log, for the test programs that drive it.
//
// The workers' reply time-out is chosen for what each test races against it:
// long where the simulator answers, so that a busy machine never makes an
// answer late and a request sent twice; a second where a request is sent
// again among answered ones; short where nothing counts as an answer.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUdpSocket>
#include <QTest>

#include <memory>

#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "livedata/forms/TFDataLiveView.h"
#include "livedata/iolink_livedata.h"
#include "livedata/live_values_fixture.h"
#include "livedata/livedata_sim.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace live_values_test {

inline constexpr int Answered_TimeOut = 30000; // ms
inline constexpr int Resend_TimeOut = 1000;
inline constexpr int Silent_TimeOut = 150;

// What the simulated converter holds for the fixture's device on port 1.
inline const QByteArray Values_Scenario = "param 1 80 0 01\n"
                                          "param 1 81 1 00\n"
                                          "param 1 81 2 05\n"
                                          "param 1 82 0 0064\n"
                                          "param 1 83 0 FFFFFFFF\n"
                                          "param 1 84 0 4142430000000000\n"
                                          "pd_in 1 FF0000000012AB\n";

} // namespace live_values_test

using namespace live_values_test;

class Live_Values_View_Fixture {
protected:
    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<TLiveData_Sim> sim;
    TFDataLiveView *v = nullptr;

    // The simulator started on `scenario` and the form pointed at it; false
    // when it did not start.
    [[nodiscard]] bool start_sim(const QByteArray &scenario, int time_out = Answered_TimeOut)
    {
        if (!Start_Live_Sim(sim, scenario))
            return false;
        qputenv("CONFIGURATOR_LIVEDATA_PORT", QByteArray::number(sim->port()));
        v->IP_Address_Device = QStringLiteral("127.0.0.1");
        v->Requests.Worker_TimeOut = time_out;
        return true;
    }

    // The fixture's description on channel 1, shown; false when the simulated
    // converter does not start or the description is not written or taken.
    [[nodiscard]] bool show_values(const QByteArray &protocols = "protocols FIELD_STATUS=0 IOT_STATUS=0\n",
                                   int time_out = Answered_TimeOut)
    {
        const QString file = IODD_Catalog_Path + QStringLiteral("/values.xml");
        if (!start_sim(Values_Scenario + protocols, time_out) || !Write_Test_File(file, Live_Values_IODD()))
            return false;
        int first = -1;
        v->Open_IODD_File(file, 0, first);
        if (!v->Channels.IODD(0))
            return false;
        v->ShowData();
        return true;
    }

    static int row_of(TRuleGrid *g, const QString &id, const QString &sub = QString())
    {
        for (int r = 1; r < g->Row_Count(); ++r)
            if (g->Cells(Live_Col::VarID, r) == id && g->Cells(Live_Col::SubIndex, r) == sub)
                return r;
        return -1;
    }

    // Types a value into the Parameters table as the user would; false when
    // the table has no row of the parameter.
    [[nodiscard]] bool type_param(const QString &id, const QString &sub, const QString &text)
    {
        const int r = row_of(v->ASG_Param, id, sub);
        if (r <= 0)
            return false;
        v->ASG_Param->Set_Cells(Live_Col::Value, r, text);
        v->ASG_CellValidate(v->ASG_Param, Live_Col::Value, r);
        return true;
    }

    QStringList sent(const QString &prefix) const
    {
        QStringList out;
        for (const QString &c : sim->commands())
            if (c.startsWith(prefix))
                out << c;
        return out;
    }

    static void prepare()
    {
        Load_Default_Texts();
        qputenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT", "0");
    }
    void start()
    {
        dir = std::make_unique<TempProgramDir>();
        v = FDataLiveView = new TFDataLiveView;
        v->show();
    }
    void finish()
    {
        delete FDataLiveView;
        FDataLiveView = v = nullptr;
        sim.reset();
    }
};
