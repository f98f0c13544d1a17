#pragma once

// The least an effect of the battle stage does: it reports to the driver and is over. The fighter team calls
// `updata` once a frame and removes the effect when it returns false.

#include "engine/Node.h"
#include "fight/FightReport.h"

class FightBaseEffect : public engine::Node {
public:
    // Reports as its first action, then is over.
    static FightBaseEffect* create(FightReport report);

    // True while the effect is still running.
    virtual bool updata();
    void setOver() { over_ = true; }
    // Whether the driver still waits for this effect's report.
    virtual bool owesReport() const { return !reported_; }
    // Reports now what is still owed: for an effect taken off the stage before its time.
    void settle()
    {
        if (owesReport())
            reportOnce();
    }
    bool isOver() const { return over_; }
    bool isInitialised() const { return initialised_; }

    // The fighter team's mark that the effect had its turn in this frame.
    bool isUpdated() const { return updated_; }
    void setUpdated(bool updated) { updated_ = updated; }

protected:
    void setInitialised() { initialised_ = true; }
    // Reports at most once.
    void reportOnce()
    {
        if (reported_)
            return;
        reported_ = true;
        report_();
    }
    bool hasReported() const { return reported_; }
    void setReport(FightReport report) { report_ = std::move(report); }
    const FightReport& reportTarget() const { return report_; }

private:
    FightReport report_;
    bool initialised_ = false;
    bool updated_ = false;
    bool over_ = false;
    bool reported_ = false;
};
