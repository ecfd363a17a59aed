<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TChiForm1</name>
    <message>
        <source>設計單向車道數(N)</source>
        <translation>No. of Lanes(N)</translation>
    </message>
    <message>
        <source>車道寬</source>
        <translation>Lane Width</translation>
    </message>
    <message>
        <source>路肩寬</source>
        <translation>Lateral Clearance</translation>
    </message>
    <message>
        <source>車道寬與路肩寬調整因素(fw)</source>
        <translation>Lane Width And Lateral Clearance Adj. Factor(fw)</translation>
    </message>
    <message>
        <source>大車之小客車當量(E)</source>
        <translation>PCE of Heavy Vehicle(E)</translation>
    </message>
    <message>
        <source>大車比例(Pt)</source>
        <translation>% of Heavy Vehicle(Pt)</translation>
    </message>
    <message>
        <source>重車調整因素(fhv)</source>
        <translation>Heavy Vehicle Adj. Factor(fhv)</translation>
    </message>
    <message>
        <source>選擇型態</source>
        <translation>Analysis Type</translation>
    </message>
    <message>
        <source>規劃分析</source>
        <translation>Planning Analysis</translation>
    </message>
    <message>
        <source>設計分析</source>
        <translation>Design Analysis</translation>
    </message>
    <message>
        <source>設計目標</source>
        <translation>Design LOS</translation>
    </message>
    <message>
        <source>設計服務水準</source>
        <translation>Design LOS</translation>
    </message>
    <message>
        <source>內車道建議服務流率</source>
        <translation>Service Flow Rate in Inner Lane</translation>
    </message>
    <message>
        <source>雙向年平均日流量(ADT)</source>
        <translation>Annual Avg. Daily Traffic(ADT)</translation>
    </message>
    <message>
        <source>設計小時流量係數(K)</source>
        <translation>Peak-hour proportion of AADT,K</translation>
    </message>
    <message>
        <source>流量方向分佈係數(D)</source>
        <translation>Peak-hour direction proportion,D</translation>
    </message>
    <message>
        <source>單向尖峰小時需求流率(Q)</source>
        <translation>Peak Hour  Demand Flow Rate(Q)</translation>
    </message>
    <message>
        <source>尖峰小時係數(PHF)</source>
        <translation>Peak Hour Factor(PHF)</translation>
    </message>
    <message>
        <source>單向尖峰15分鐘流率(q)</source>
        <translation>Peak 15-min Flow Rate(q)</translation>
    </message>
    <message>
        <source>需求流率(q)</source>
        <translation>Demand Flow Rate(q)</translation>
    </message>
    <message>
        <source>車輛使用內車道之比例(r)</source>
        <translation>% of Car in Inner Lane(r)</translation>
    </message>
    <message>
        <source>基本狀況下內車道之當量需求流率(qb)</source>
        <translation>Equ. Passenger Car Flow Rate in Inner Lane Under Basic Condition(qb)</translation>
    </message>
    <message>
        <source>設計車道數(N)</source>
        <translation>Design No. of Lanes(N)</translation>
    </message>
    <message>
        <source>建議車道數(N)</source>
        <translation>Suggest no. of Lanes(N)</translation>
    </message>
    <message>
        <source>內車道需求流率(qb)</source>
        <translation>Flow Rate in Inner Lane(qb)</translation>
    </message>
    <message>
        <source>平均行車速率(S)</source>
        <translation>Avg. Travel Speed(S)</translation>
    </message>
    <message>
        <source>密度(D)</source>
        <translation>Density(D)</translation>
    </message>
    <message>
        <source>佔有率(K)</source>
        <translation>Occupancy(K)</translation>
    </message>
    <message>
        <source>服務水準(LOS)</source>
        <translation>Level of Service(LOS)</translation>
    </message>
    <message>
        <source>測試</source>
        <translation>TEST</translation>
    </message>
    <message>
        <source>雙向年平均日流量範圍:0 ～ 999999(vpd)</source>
        <translation>Annual Avg. Daily Traffic(ADT) Range:0 ～ 999999(vpd)</translation>
    </message>
    <message>
        <source>設計小時流量係數範圍:0.08 ～ 0.15</source>
        <translation>K Factor(K) Range:0.08 ～ 0.15</translation>
    </message>
    <message>
        <source>流量方向分佈係數範圍:0.5 ～ 0.65(建議範圍:0.55 ～ 0.65)</source>
        <translation>D Factor(D) Range:0.5 ～ 0.65(Recommanded:0.55 ～ 0.65)</translation>
    </message>
    <message>
        <source>流量方向分佈係數範圍0.5 ～ 0.65(建議範圍:0.55 ～ 0.65)</source>
        <translation>D Factor(D) Range:0.5 ～ 0.65(Recommanded:0.55 ～ 0.65)</translation>
    </message>
    <message>
        <source>單方向尖峰小時需求流率範圍0 ～ 99999(建議範圍:0 ～ 30000)</source>
        <translation>Peak-Hour  Demand Flow Rate(Q) Range:0 ～ 99999(Recommanded:0 ～ 30000)vph</translation>
    </message>
    <message>
        <source>車輛使用內車道比例範圍:0 ～ 100(%)</source>
        <translation>% of Car in Inner Lane(r) Range:0 ～ 100(%)</translation>
    </message>
    <message>
        <source>大車比例範圍:0 ～ 20(%)</source>
        <translation>% of Heavy Vehicle(Pt) Range:0 ～ 20(%)</translation>
    </message>
    <message>
        <source>Vantora規劃與設計分析</source>
        <translation>Vantora Planning and Design Analysis</translation>
    </message>
</context>
</TS>
