<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PlanningModel</name>
    <message>
        <source>註：分析結果不能滿足設計服務水準，建議可增加車道數。</source>
        <translation> Recommandation:Result can&apos;t fit LOS. Suggest to increase lanes.</translation>
    </message>
    <message>
        <source>註：分析結果優於設計服務水準，但服務流率超過建議標準，建議可增加車道數。</source>
        <translation> Recommandation:Result is better than design LOS,but Flow Rate is over recommanded flow rate.Suggest to increase lanes.</translation>
    </message>
    <message>
        <source>註：分析結果優於設計服務水準。</source>
        <translation> Recommandation:Result is better than design LOS.</translation>
    </message>
    <message>
        <source>註：分析結果符合設計服務水準，但服務流率超過建議標準，建議可增加車道數。</source>
        <translation> Recommandation:Result fits design LOS,but Flow Rate is over recommanded flow rate.Suggest to increase lanes.</translation>
    </message>
    <message>
        <source>註：分析結果符合設計服務水準。</source>
        <translation> Recommandation:Result fits design LOS.</translation>
    </message>
</context>
</TS>
